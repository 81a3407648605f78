/*
 * Runs a callback inside a transaction on the connection, opening and committing its own only when
 * none is active. When the callback throws, each named dataset is put back to the edit it had
 * before, or cancelled and reread, and the exception is rethrown.
 */
#include "core/UnitOfWork.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ErrorReport.h"

#include <memory>

namespace UnitOfWork {

void run(Connection &connection, const QList<Dataset *> &restored, const std::function<void()> &work)
{
    // One snapshot per dataset at the same index; a null dataset gets an empty snapshot so the
    // indexes stay aligned with restored.
    QList<Dataset::PendingEdit> before;
    for (Dataset *ds : restored)
        before.append(ds ? ds->pendingEdit() : Dataset::PendingEdit());
    try {
        std::unique_ptr<Transaction> own;
        // Inside a running transaction no own one is made, so committing is left to whoever opened
        // the outer one.
        if (!connection.activeTransaction())
            own = std::make_unique<Transaction>(connection);
        work();
        if (own)
            own->commit();
    } catch (...) {
        // The transaction is gone; the rows on screen must not say otherwise.
        for (int i = 0; i < restored.size(); ++i) {
            Dataset *ds = restored[i];
            // Null datasets and datasets that were inactive before the work are left as they are.
            if (!ds || before[i].state == Dataset::State::Inactive)
                continue;
            if (ds->restorePendingEdit(before[i]))
                continue;
            // When the earlier edit cannot be restored, any edit is cancelled and an active
            // dataset is reread, inside ErrorReport::guarded.
            ErrorReport::guarded([ds] {
                if (ds->isEditing())
                    ds->cancel();
                if (ds->isActive())
                    ds->refresh();
            });
        }
        throw;
    }
}

} // namespace UnitOfWork
