#pragma once
// An explicit unit of work on one connection. While it runs, every statement and post on that connection
// goes into it; it rolls back in its destructor unless committed.
class Connection;
namespace Firebird { class ITransaction; }

class Transaction
{
public:
    explicit Transaction(Connection &connection, bool startNow = true);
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
};
