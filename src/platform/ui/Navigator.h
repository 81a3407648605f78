#pragma once
// The navigator of a list: first, prior, next and last buttons with the record-count panel.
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
    explicit Navigator(QWidget *parent = nullptr);
    void setDataSource(DataSource *source);
    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_ds; }

    QToolButton *firstButton() const { return m_first; }
    QToolButton *priorButton() const { return m_prior; }
    QToolButton *nextButton() const { return m_next; }
    QToolButton *lastButton() const { return m_last; }
    // "Registro 3 de 12"; "de 50+" while rows remain to be fetched.
    QString infoText() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void move(void (Dataset::*step)());
    QPointer<Dataset> m_ds;
    QToolButton *m_first, *m_prior, *m_next, *m_last;
    QLabel *m_info;
};
