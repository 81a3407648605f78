#pragma once
// A banded report: title, page header, groups with header and footer, master rows with their detail rows,
// summary and page footer, laid out on pages of a given size into a ReportDocument.
//
//   BandReport rel("Rel_MembroSint");
//   rel.reportTitle().addText("Memo1", {0, 0, 190, 12}, "Relatório de Membros");
//   rel.master().dataset = "Db_Master";
//   rel.master().addText("Memo2", {0, 0, 20, 5}, "[Db_Master.\"CDMEMBRO\"]");
//   rel.pageFooter().addText("Memo3", {150, 0, 40, 5}, "[Page#] de [TotalPages#]");
//   rel.setDataset("Db_Master", qryMembros);
//   ReportDocument doc = rel.prepare();
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportObjects.h"

#include <QMap>
#include <QSet>
#include <QPageLayout>
#include <QPageSize>
#include <memory>
#include <vector>

class Dataset;
class QAbstractItemModel;

struct ReportPageSetup
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double left = 10, top = 10, right = 10, bottom = 10; // margins, mm

    QSizeF paperMm() const;
    QRectF contentMm() const;
    double contentWidth() const { return paperMm().width() - left - right; }
    QPageLayout pageLayout() const;
    void setPageLayout(const QPageLayout &layout);
};

enum class BandKind { ReportTitle, PageHeader, GroupHeader, MasterData, DetailData, GroupFooter, ReportSummary, PageFooter };

class ReportBand
{
public:
    explicit ReportBand(BandKind kind) : kind(kind) {}
    ReportBand(const ReportBand &) = delete;
    ReportBand &operator=(const ReportBand &) = delete;

    const BandKind kind;
    QString name;
    double height = 0;    // mm; the band is printed once it has a height or an object
    bool present() const { return height > 0 || !objects.empty(); }

    // Master and detail bands: the report dataset walked.
    QString dataset;
    // Master: its row and its detail rows stay together on one page when they fit on one.
    bool keepTogether = false;
    // Master: every row after the first starts a new page. Group header: every group after the first.
    bool startNewPage = false;
    // Master with a detail band: print a row that has no detail rows.
    bool printIfDetailEmpty = false;
    // Detail: only the rows whose `detailField` equals the master's `masterField`; without them, every row of the
    // detail dataset as it stands when the master row is current (screens that reload it on row change).
    QString masterField, detailField;
    // Group header: printed again at the top of a page that continues the group.
    bool reprintOnNewPage = false;

    std::vector<std::unique_ptr<ReportObject>> objects;

    TextObject *addText(const QString &name, const QRectF &rect, const QString &text);
    PictureObject *addPicture(const QString &name, const QRectF &rect);
    LineObject *addLine(const QString &name, const QPointF &from, const QPointF &to);
    BoxObject *addBox(const QString &name, const QRectF &rect);
    GradientObject *addGradient(const QString &name, const QRectF &rect, const QColor &begin, const QColor &end);
    ChartObject *addChart(const QString &name, const QRectF &rect, ChartObject::Kind kind);
    ReportObject *findObject(const QString &name) const;

private:
    template <class T> T *add(const QString &name, const QRectF &rect);
};

// A grouping of the master rows: a new group starts when the field's value changes.
// A drill-down group folds in the preview: folded, only its header prints; a click on the header opens it,
// showing its rows and its footer, and another click folds it again.
struct ReportGroup
{
    QString field;
    ReportBand header{BandKind::GroupHeader};
    ReportBand footer{BandKind::GroupFooter};
    bool drillDown = false;
    bool startsFolded = true; // drill-down groups: folded when the report is first shown
};

class BandReport
{
public:
    explicit BandReport(QString name = {});
    ~BandReport();
    BandReport(const BandReport &) = delete;
    BandReport &operator=(const BandReport &) = delete;

    QString name;
    QString title; // document title: PDF metadata and the name proposed for exports
    ReportPageSetup page;
    // The title prints above the page header on the first page.
    bool titleBeforeHeader = true;
    // Items the finished pages hold loose before they are packed (see ReportPages); 0, as most reports have
    // it, packs nothing.
    qsizetype packPagesAfter = 0;

    ReportBand &reportTitle() { return m_title; }
    ReportBand &pageHeader() { return m_pageHeader; }
    ReportBand &master() { return m_master; }
    ReportBand &detail() { return m_detail; }
    ReportBand &summary() { return m_summary; }
    ReportBand &pageFooter() { return m_pageFooter; }
    // Groups nest in the order they are added (outermost first) and group the master rows.
    ReportGroup &addGroup(const QString &field);
    const std::vector<std::unique_ptr<ReportGroup>> &groups() const { return m_groups; }

    // Report datasets by the name texts use ("Db_Master"). Live datasets are not owned.
    void setDataset(const QString &name, Dataset *dataset);
    void setDataset(const QString &name, QAbstractItemModel *model);
    void setDataset(const QString &name, std::shared_ptr<ReportData> data);
    ReportData *dataset(const QString &name) const;

    // An object of any band by its name (callers replace the text of named titles).
    ReportObject *findObject(const QString &name) const;
    TextObject *findText(const QString &name) const;

    // Renders the report; throws Error on a field or dataset the report names but does not have.
    ReportDocument prepare();

    // Drill-down groups by the key their header's page items carry (PageItem::drillKey).
    bool isGroupOpen(const QString &key) const;
    void setGroupOpen(const QString &key, bool open);
    void toggleGroup(const QString &key) { setGroupOpen(key, !isGroupOpen(key)); }
    // Every drill-down group back as it starts, or open.
    void resetGroups()
    {
        m_toggled.clear();
        m_allOpen = false;
    }
    void openAllGroups()
    {
        m_toggled.clear();
        m_allOpen = true;
    }

private:
    friend class ReportRenderer;
    ReportBand m_title{BandKind::ReportTitle}, m_pageHeader{BandKind::PageHeader}, m_master{BandKind::MasterData},
        m_detail{BandKind::DetailData}, m_summary{BandKind::ReportSummary}, m_pageFooter{BandKind::PageFooter};
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    QMap<QString, std::shared_ptr<ReportData>> m_datasets; // keys upper case
    QSet<QString> m_toggled; // drill-down groups the user opened or folded against how they start
    bool m_allOpen = false;
};
