#pragma once
// An explicit unit of work on one connection. While it runs, every statement and post on that connection
// goes into it; it rolls back in its destructor unless committed.
class Connection;
namespace Firebird { class ITransaction; }

class Transaction
{
public:
    // A short transaction of its own beside the one running on the connection: while it lives, statements
    // go into it; its commit stores them at once, without waiting for the running one nor being undone with
    // it, and the running one then goes on.
    enum class Beside { Yes };

    explicit Transaction(Connection &connection, bool startNow = true);
    Transaction(Connection &connection, Beside);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void start();
    void commit();
    void rollback();
    bool isActive() const { return m_handle != nullptr; }
    Connection &connection() const { return m_connection; }
    Firebird::ITransaction *handle() const { return m_handle; }

private:
    Connection &m_connection;
    Firebird::ITransaction *m_handle = nullptr;
    bool m_beside = false;
    Transaction *m_outer = nullptr; // the one running when this one began, active again after it
};
