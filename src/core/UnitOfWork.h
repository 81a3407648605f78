#pragma once
// One unit of work on a connection: every statement and post inside it is stored, or none is.
#include <QList>
#include <functional>

class Connection;
class Dataset;

namespace UnitOfWork {

// Runs work in one transaction (inside the one already running on the connection, when there is one). When
// it fails, each dataset named is put back as it was before: an edit in progress is editing again with what
// was typed, to be saved again or cancelled; a browsing one shows what is stored. The failure goes on.
void run(Connection &connection, const QList<Dataset *> &restored, const std::function<void()> &work);

} // namespace UnitOfWork
