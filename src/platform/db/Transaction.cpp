/*
 * Keeps a stack of transactions per connection: start() makes this one the connection's active
 * transaction and remembers the previous one in m_outer, and commit() or rollback() hand activity
 * back to it. Only a Beside transaction may start while another is active.
 */
#include "platform/db/Transaction.h"
#include "platform/db/Connection.h"
#include "platform/db/FbApi.h"
#include "platform/Error.h"

using namespace Firebird;

Transaction::Transaction(Connection &connection, bool startNow) : m_connection(connection)
{
    if (startNow)
        start();
}

// m_beside is set before start() runs, which is what lets start() pass the active-transaction
// check.
Transaction::Transaction(Connection &connection, Beside) : m_connection(connection), m_beside(true) { start(); }

Transaction::~Transaction()
{
    try {
        rollback();
    } catch (...) {
    }
}

void Transaction::start()
{
    if (m_handle)
        throw DbError(QStringLiteral("Transação já iniciada"));
    if (m_connection.m_active && !m_beside)
        throw DbError(QStringLiteral("Já existe uma transação em andamento nesta conexão"));
    m_handle = m_connection.startWriteTransaction();
    m_outer = m_connection.m_active;
    m_connection.m_active = this;
}

void Transaction::commit()
{
    if (!m_handle)
        throw DbError(QStringLiteral("Nenhuma transação em andamento"));
    ITransaction *h = m_handle;
    fb::call([&](ThrowStatusWrapper *st) { h->commit(st); });
    // The handle is dropped only after the commit returns, so a failed commit leaves the
    // transaction active for the destructor to roll back.
    m_handle = nullptr;
    if (m_connection.m_active == this)
        m_connection.m_active = m_outer;
}

void Transaction::rollback()
{
    if (!m_handle)
        return;
    ITransaction *h = m_handle;
    // Cleared before the engine call, so even a failing rollback leaves this object inactive.
    m_handle = nullptr;
    if (m_connection.m_active == this)
        m_connection.m_active = m_outer;
    try {
        fb::call([&](ThrowStatusWrapper *st) { h->rollback(st); });
    } catch (const DbError &) {
        h->release();
        throw;
    }
}
