#pragma once
// A list whose rows expand into the rows of a second dataset that belong to them (titles into their
// instalments). The master rows are a live Dataset's rows as its filter leaves them, fetched as they are
// reached; the detail rows are read and grouped by their link field once the list is first shown. The list
// follows the master dataset's current row and moves it. Read-only.
#include "platform/db/Dataset.h"
#include "platform/ui/Callout.h"
#include "platform/ui/GridColumn.h"

#include <QHash>
#include <QPointer>
#include <QTreeView>

class ImageList;
class QButtonGroup;
class QGroupBox;

class MasterDetailTree : public QTreeView
{
    Q_OBJECT
public:
    explicit MasterDetailTree(QWidget *parent = nullptr);
    ~MasterDetailTree() override;

    void setMaster(Dataset *master, const QList<ListColumn> &columns);
    // Detail rows whose `detailKey` equals the master row's `masterKey`; each expanded row starts with a line
    // of the detail captions.
    void setDetail(Dataset *detail, const QList<ListColumn> &columns, const QString &masterKey, const QString &detailKey);
    void setImages(const ImageList *images);

    Dataset *master() const { return m_master; }
    Dataset *detail() const { return m_detail; }
    // Rows of the detail that belong to a master row (as currently loaded), and their texts.
    int detailCount(int masterRow) const;
    QString detailText(int masterRow, int detailRow, int column) const;
    QString masterText(int masterRow, int column) const;
    bool isMasterExpanded(int masterRow) const;
    void setMasterExpanded(int masterRow, bool expanded);
    void expandMasters();   // one level deep
    void collapseMasters(); // one level deep

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Model;
    void followMaster();
    Model *m_model;
    QPointer<Dataset> m_master, m_detail;
    bool m_following = false;
};

// The popup that shows, expands, collapses or hides a tree of master and detail rows in place of a list's
// own grid view (the payable titles' "Grade de Parcelas"): a group of choices, one a line, and "Ok".
class DetailLevelPopup : public Callout
{
    Q_OBJECT
public:
    enum Item { Show, Expand, Collapse, Hide }; // the choices in their order
    // The tree starts hidden; listView is what it stands in for.
    DetailLevelPopup(MasterDetailTree *tree, QWidget *listView, const QString &title, const QStringList &choices,
                     QWidget *window);

    QGroupBox *group() const { return m_group; }
    QButtonGroup *choices() const { return m_choices; }
    bool treeShown() const { return !m_tree->isHidden(); }
    void choose(int item);

private:
    MasterDetailTree *m_tree;
    QWidget *m_list;
    QGroupBox *m_group;
    QButtonGroup *m_choices;
};
