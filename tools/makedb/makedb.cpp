// makedb <path>: creates a new Qorvane database at <path> with the schema,
// the views and the shipped rows. The first password of user 1 (the system
// default user) comes from the environment variable QORVANE_ADMIN_PASSWORD
// or, when that is not set, is asked once on the terminal without echo.
// An existing file is never overwritten.

#include "tools/makedb/CreateDatabase.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads one line from the terminal with echo switched off; false when there
// is no terminal to ask.
bool AskPassword(QString& password)
{
    if (!isatty(STDIN_FILENO))
        return false;
    std::cerr << "系统管理员 (admin) 的初始密码: " << std::flush;
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::string line;
    const bool ok = bool(std::getline(std::cin, line));
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << std::endl;
    password = QString::fromLocal8Bit(line.c_str());
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The database key is a setting of the program; read it where the program does.
    QCoreApplication::setOrganizationName(QStringLiteral("Velmor"));
    QCoreApplication::setApplicationName(QStringLiteral("Qorvane"));

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::cerr << "usage: makedb <database file>" << std::endl;
        return 2;
    }
    QString password;
    if (const char* env = std::getenv("QORVANE_ADMIN_PASSWORD")) {
        password = QString::fromLocal8Bit(env);
    } else if (!AskPassword(password)) {
        std::cerr << "makedb: no password: set QORVANE_ADMIN_PASSWORD or run on a terminal" << std::endl;
        return 2;
    }
    try {
        qmakedb::CreateDatabase(args.at(1), password);
    } catch (const std::exception& e) {
        std::cerr << "makedb: " << e.what() << std::endl;
        return 1;
    }
    std::cerr << "makedb: created " << args.at(1).toLocal8Bit().constData() << std::endl;
    return 0;
}
