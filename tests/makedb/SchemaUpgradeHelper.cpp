// schema_upgrade_helper <database> <key>: opens an earlier build's file and
// stops in the middle of its upgrade, saying "halfway" on its output, until
// the test kills it.

#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    qdb::SetSchemaUpgradeHook([] {
        std::puts("halfway");
        std::fflush(stdout);
        for (;;) pause();
    });
    qdb::Connection::Open(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    return 1;   // never reached with an earlier build's file
}
