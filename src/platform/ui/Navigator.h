#pragma once
// The navigator of a list: first, prior, next and last buttons with the record-count panel; the navigator of a
// grid whose rows are changed in place also offers "Alterar", "Gravar" and "Cancelar" on the current row.
#include "platform/db/Dataset.h"
#include <QPointer>
#include <QWidget>

class DataSource;
class QLabel;
class QToolButton;

class Navigator : public QWidget
{
    Q_OBJECT
public:
    enum Button { First = 0x1, Prior = 0x2, Next = 0x4, Last = 0x8, Edit = 0x10, Post = 0x20, Cancel = 0x40 };
    Q_DECLARE_FLAGS(Buttons, Button)

    explicit Navigator(QWidget *parent = nullptr);
    // The buttons shown; first, prior, next and last unless set.
    void setButtons(Buttons buttons);
    Buttons buttons() const { return m_buttons; }
    // Off: "Alterar" stays disabled (a read-only screen).
    void setEditAllowed(bool allowed);
    bool isEditAllowed() const { return m_editAllowed; }
    void setDataSource(DataSource *source);
    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_ds; }

    QToolButton *firstButton() const { return m_first; }
    QToolButton *priorButton() const { return m_prior; }
    QToolButton *nextButton() const { return m_next; }
    QToolButton *lastButton() const { return m_last; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *postButton() const { return m_post; }
    QToolButton *cancelButton() const { return m_cancel; }
    // "Registro 3 de 12"; "de 50+" while rows remain to be fetched.
    QString infoText() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void move(void (Dataset::*step)());
    void change(void (Dataset::*step)());
    QPointer<Dataset> m_ds;
    QToolButton *m_first, *m_prior, *m_next, *m_last, *m_edit, *m_post, *m_cancel;
    Buttons m_buttons = Buttons(First | Prior | Next | Last);
    bool m_editAllowed = true;
    QLabel *m_info;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Navigator::Buttons)
