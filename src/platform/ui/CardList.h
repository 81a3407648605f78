#pragma once
// Card and photo views of a list: one card per row (picture, a title and captioned fields, one per line) or
// one picture per row with its title and description, over the same Dataset a list grid shows. The view
// follows the dataset's current row and moves it; it never edits. Pictures are asked only for the items
// drawn, so a long list never reads the pictures of rows that are not on the screen.
#include "platform/db/Dataset.h"

#include <QListView>
#include <QPointer>
#include <functional>

class DatasetModel;

class CardList : public QListView
{
    Q_OBJECT
public:
    enum class Mode { Cards, PhotoList, PhotoLarge };
    struct Field
    {
        QString caption; // empty: the value alone
        QString field;
        bool link = false; // shown as a link (an e-mail)
    };

    explicit CardList(QWidget *parent = nullptr);
    ~CardList() override;

    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_ds; }
    void setTitleField(const QString &field);
    void setDescriptionField(const QString &field);
    void setFields(const QList<Field> &fields);
    void setPicture(std::function<QPixmap(int row)> pictureOf) { m_pictureOf = std::move(pictureOf); }
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

    // What an item shows, for tests and read-aloud: its title and the texts of its fields.
    QString itemText(int row) const;
    int pictureSize() const;

Q_SIGNALS:
    void activatedRow(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Delegate;
    friend class Delegate;
    void rebuild();
    void follow(int row);
    QString text(int row, const QString &field) const;

    QPointer<Dataset> m_ds;
    DatasetModel *m_model = nullptr;
    Delegate *m_delegate;
    QString m_title, m_description;
    QList<Field> m_fields;
    std::function<QPixmap(int row)> m_pictureOf;
    Mode m_mode = Mode::Cards;
    bool m_following = false;
};
