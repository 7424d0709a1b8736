#pragma once
// The program's own connection (the database object's, the one
// Connection::KeepMessagesWhileWriting was called on) on this thread, while
// it is open; none before the database object opened one. A check of the
// file asks its rules of the connection the program wrote with.

#include <memory>

namespace qdb {

class Connection;

std::shared_ptr<Connection> ProgramConnection();

} // namespace qdb
