/*
 * Shows a ReportDocument as a vertical strip of pages on a yellow ground, with a list of page
 * thumbnails beside it. ReportPreview keeps the document, the running paper heights in
 * m_heightsBefore, the zoom mode and the current page; PreviewCanvas is sized by relayout and
 * paints only the exposed pages, taking positions from pageTop and pageAt. The current page
 * changes two ways: setPage scrolls while m_settingPage is set, and user scrolling updates it
 * through updateCurrentFromScroll; both emit pageChanged. Every path that replaces the document
 * goes through takeDocument, which resets the heights, thumbnails and search hit together.
 */
#include "platform/report/ReportPreview.h"
#include "platform/Error.h"
#include "platform/report/BandReport.h"
#include "platform/report/ReportExport.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractListModel>
#include <QContextMenuEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QListView>
#include <QPageSetupDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
// Used as the margin above the first page, the space between pages and the smallest distance from
// the left edge.
constexpr int Gap = 12;                          // pixels between and around pages
const QColor Ground(255, 255, 225);              // the info-tip yellow
constexpr double ThumbDpi = 12;                  // thumbnails: A4 becomes about 100 x 140 pixels
} // namespace

// Draws the pages in its own coordinates, which are the scroll area's content coordinates; all
// geometry comes from the owning ReportPreview.
class PreviewCanvas : public QWidget
{
public:
    explicit PreviewCanvas(ReportPreview *preview) : QWidget(preview), m_preview(preview)
    {
        // paintEvent fills the whole exposed rectangle itself, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        // Mouse tracking makes mouseMoveEvent arrive with no button pressed, so the cursor can
        // change over drill keys.
        setMouseTracking(true);
    }

    // The drill-down key of the group header under a point of the canvas, empty elsewhere.
    QString drillKeyAt(const QPoint &pos) const
    {
        const ReportDocument &doc = m_preview->m_doc;
        const double s = pixelsPerMm();
        for (int i = 0; i < doc.pageCount(); ++i) {
            const QRectF r = pageRect(i);
            if (!r.contains(pos))
                continue;
            // Item rects are in millimetres from the page's corner, so the point is converted to
            // that unit. Only the page holding the point is searched, and the first item with a
            // key under it wins.
            const QPointF mm = (QPointF(pos) - r.topLeft()) / s;
            for (const PageItem &item : doc.pages[i].items)
                if (!item.drillKey.isEmpty() && item.rect.contains(mm))
                    return item.drillKey;
            break;
        }
        return {};
    }

    // For example, 96 logical dots per inch at zoom 1 give about 3.78 pixels per millimetre.
    double pixelsPerMm() const { return logicalDpiX() / 25.4 * m_preview->effectiveZoom(); }

    QRectF pageRect(int index) const
    {
        const double s = pixelsPerMm();
        const QSizeF paper = m_preview->m_doc.pages.paperMm(index) * s;
        // Pages are centred across the canvas but never start closer than Gap to its left edge.
        const double x = std::max<double>(Gap, (width() - paper.width()) / 2);
        return QRectF(x, m_preview->pageTop(index), paper.width(), paper.height());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), Ground);
        const ReportDocument &doc = m_preview->m_doc;
        const double s = pixelsPerMm();
        // Starts at the page before the one pageAt finds for the exposed top. Pages wholly above
        // the exposed area are skipped, and the loop stops at the first page wholly below it.
        for (int i = std::max(0, m_preview->pageAt(event->rect().top()) - 1); i < doc.pageCount(); ++i) {
            const QRectF r = pageRect(i);
            if (r.bottom() < event->rect().top())
                continue;
            if (r.top() > event->rect().bottom())
                break;
            p.fillRect(r, Qt::white);
            p.save();
            p.translate(r.topLeft());
            // The clip keeps items from drawing outside the paper.
            p.setClipRect(QRectF(QPointF(0, 0), r.size()));
            doc.paintPage(p, i, s);
            // The search hit is drawn over the page content as a translucent fill plus an outline,
            // scaled from millimetres like the items.
            if (i == m_preview->m_hitPage && m_preview->m_hitItem >= 0) {
                const QRectF hit = doc.pages[i].items[m_preview->m_hitItem].rect;
                p.fillRect(QRectF(hit.topLeft() * s, hit.size() * s), QColor(0, 120, 215, 80));
                p.setPen(QPen(QColor(0, 120, 215), 1));
                p.drawRect(QRectF(hit.topLeft() * s, hit.size() * s));
            }
            p.restore();
            // After restore the painter is back in canvas coordinates; the red outline is widened
            // half a pixel on each side so it lies just outside the white page.
            p.setPen(QPen(Qt::red, 1));
            p.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
        }
    }

    void contextMenuEvent(QContextMenuEvent *event) override { Q_EMIT m_preview->contextMenuRequested(event->globalPos()); }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        setCursor(drillKeyAt(event->pos()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        QWidget::mouseMoveEvent(event);
    }

    // A left click on a drill key toggles that group and consumes the event; any other release
    // goes to the base class.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            const QString key = drillKeyAt(event->pos());
            if (!key.isEmpty()) {
                m_preview->toggleGroup(key);
                return;
            }
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    ReportPreview *m_preview;
};

// One row per page, with the page number as text and a small rendering of the page as icon.
// Renderings are made when first asked for and then cached; reset clears the cache when the
// document is replaced.
class ThumbnailModel : public QAbstractListModel
{
public:
    explicit ThumbnailModel(const ReportDocument *doc, QObject *parent) : QAbstractListModel(parent), m_doc(doc) {}
    void reset()
    {
        beginResetModel();
        m_cache.clear();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_doc->pageCount(); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::DecorationRole) {
            auto it = m_cache.find(index.row());
            if (it == m_cache.end())
                it = m_cache.insert(index.row(), QPixmap::fromImage(m_doc->pageImage(index.row(), ThumbDpi)));
            return *it;
        }
        return {};
    }

private:
    const ReportDocument *m_doc;
    // Mutable because data() is const but fills the cache.
    mutable QHash<int, QPixmap> m_cache;
};

ReportPreview::ReportPreview(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The model holds the address of m_doc, and takeDocument assigns into that same member, so the
    // pointer stays valid for the widget's life.
    m_thumbModel = new ThumbnailModel(&m_doc, this);
    m_thumbs = new QListView(this);
    m_thumbs->setObjectName(QStringLiteral("Miniaturas"));
    m_thumbs->setModel(m_thumbModel);
    m_thumbs->setViewMode(QListView::IconMode);
    m_thumbs->setFlow(QListView::TopToBottom);
    m_thumbs->setWrapping(false);
    m_thumbs->setMovement(QListView::Static);
    m_thumbs->setIconSize(QSize(110, 150));
    m_thumbs->setSpacing(6);
    m_thumbs->setUniformItemSizes(true);
    m_thumbs->setFixedWidth(150);
    // List rows are zero-based and pages are 1-based.
    connect(m_thumbs, &QListView::clicked, this, [this](const QModelIndex &index) { setPage(index.row() + 1); });
    layout->addWidget(m_thumbs);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("Paginas"));
    // Not resizable, because relayout sets the canvas size itself from the zoom and paper sizes.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette pal = m_scroll->palette();
    pal.setColor(QPalette::Window, Ground);
    m_scroll->setPalette(pal);
    m_scroll->setBackgroundRole(QPalette::Window);
    m_canvas = new PreviewCanvas(this);
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);
    // Scrolling by the user moves the current page and the selected thumbnail.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateCurrentFromScroll(); });
    // With the empty document this sizes the canvas to the viewport.
    relayout();
}

ReportPreview::~ReportPreview() = default;

// A null report shows an empty document.
void ReportPreview::showReport(BandReport *report)
{
    m_report = report;
    setDocument(report ? report->prepare() : ReportDocument());
}

// m_heightsBefore[i] holds the paper height in millimetres of every page before i, with one extra
// entry for the total; heights 297, 210 and 297 give 0, 297, 507 and 804. The current page and
// scroll position are left to the callers.
void ReportPreview::takeDocument(ReportDocument doc)
{
    m_doc = std::move(doc);
    m_heightsBefore.resize(m_doc.pageCount() + 1);
    m_heightsBefore[0] = 0;
    for (int i = 0; i < m_doc.pageCount(); ++i)
        m_heightsBefore[i + 1] = m_heightsBefore[i] + m_doc.pages.paperMm(i).height();
    m_hitPage = m_hitItem = -1;
    m_thumbModel->reset();
    relayout();
}

// m_page is zeroed so that setPage(1) always sees a change and emits pageChanged. An empty
// document makes setPage return early, so 0 is emitted here instead.
void ReportPreview::setDocument(ReportDocument doc)
{
    takeDocument(std::move(doc));
    m_page = 0;
    setPage(1);
    if (m_doc.isEmpty())
        Q_EMIT pageChanged(0);
}

// In Factor mode, or with no pages, the stored factor is used. Otherwise the widest page is fitted
// to the viewport's width less a Gap on each side; PageWidth uses that alone, and the whole-page
// mode also fits the tallest page to the height and takes the smaller factor. Example: an
// 800-pixel-wide viewport at 96 dpi with a 210 mm page gives 776 / 793.7, about 0.98. The result
// is clamped to 0.05..10.
double ReportPreview::effectiveZoom() const
{
    if (m_mode == ZoomMode::Factor || m_doc.isEmpty())
        return m_zoom;
    double widest = 0, tallest = 0;
    for (int i = 0; i < m_doc.pageCount(); ++i) {
        widest = std::max(widest, m_doc.pages.paperMm(i).width());
        tallest = std::max(tallest, m_doc.pages.paperMm(i).height());
    }
    const double base = logicalDpiX() / 25.4;
    const QSize view = m_scroll->viewport()->size();
    const double byWidth = (view.width() - 2.0 * Gap) / (widest * base);
    if (m_mode == ZoomMode::PageWidth)
        return std::clamp(byWidth, 0.05, 10.0);
    const double byHeight = (view.height() - 2.0 * Gap) / (tallest * base);
    return std::clamp(std::min(byWidth, byHeight), 0.05, 10.0);
}

// The top is Gap, plus the scaled heights of the earlier pages, plus one Gap per earlier page. The
// index is clamped to pageCount, so pageTop(pageCount) gives the end of the strip used for the
// canvas height. At 96 dpi and zoom 1, the second page after a 297 mm page starts at 12 + 1122.5 +
// 12 = 1146.5.
double ReportPreview::pageTop(int index) const
{
    const double s = logicalDpiX() / 25.4 * effectiveZoom();
    index = std::clamp(index, 0, m_doc.pageCount());
    return Gap + m_heightsBefore.value(index) * s + index * Gap;
}

// A binary search for the last page whose top is at or above y. Rounding mid upwards keeps the
// loop moving when high is low + 1. A y above the first page, or an empty document, gives 0.
int ReportPreview::pageAt(double y) const
{
    int low = 0, high = m_doc.pageCount() - 1; // pages grow downwards: the last whose top is at or above y
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (pageTop(mid) <= y)
            low = mid;
        else
            high = mid - 1;
    }
    return std::max(0, low);
}

// The canvas is the widest page plus a Gap on each side, and as tall as pageTop(pageCount). It is
// never smaller than the viewport, so the ground fills the view.
void ReportPreview::relayout()
{
    const double s = logicalDpiX() / 25.4 * effectiveZoom();
    double widest = 0;
    for (int i = 0; i < m_doc.pageCount(); ++i)
        widest = std::max(widest, m_doc.pages.paperMm(i).width() * s);
    const int w = std::max(int(std::ceil(widest)) + 2 * Gap, m_scroll->viewport()->width());
    const int h = std::max(int(std::ceil(pageTop(m_doc.pageCount()))), m_scroll->viewport()->height());
    m_canvas->resize(w, h);
    m_canvas->update();
}

// yMm is an offset inside the page; subtracting Gap leaves the space above the page in view. Page
// numbers outside the document are ignored.
void ReportPreview::scrollToPage(int page, double yMm)
{
    if (page < 1 || page > pageCount())
        return;
    const double s = logicalDpiX() / 25.4 * effectiveZoom();
    m_scroll->verticalScrollBar()->setValue(int(pageTop(page - 1) + yMm * s) - Gap);
}

// The page is clamped into the document. m_settingPage makes the scroll bar's valueChanged ignore
// this programmatic scroll, so the current page stays the one asked for, and pageChanged is
// emitted only when the page really changes.
void ReportPreview::setPage(int page)
{
    if (m_doc.isEmpty()) {
        m_page = 0;
        return;
    }
    page = std::clamp(page, 1, pageCount());
    m_settingPage = true;
    scrollToPage(page);
    m_settingPage = false;
    m_thumbs->setCurrentIndex(m_thumbModel->index(page - 1));
    if (page != m_page) {
        m_page = page;
        Q_EMIT pageChanged(page);
    }
}

void ReportPreview::updateCurrentFromScroll()
{
    if (m_settingPage || m_doc.isEmpty())
        return;
    // The page under the point one third down the viewport counts as the current page.
    const double probe = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 3.0;
    const int page = pageAt(probe) + 1;
    if (page != m_page) {
        m_page = page;
        m_thumbs->setCurrentIndex(m_thumbModel->index(page - 1));
        Q_EMIT pageChanged(page);
    }
}

// Switches to a fixed factor, clamped to 0.2..5. The page is read before relayout changes the
// geometry, and afterwards the view returns to that page's top.
void ReportPreview::setZoom(double factor)
{
    m_mode = ZoomMode::Factor;
    m_zoom = std::clamp(factor, 0.2, 5.0);
    const int page = m_page;
    relayout();
    if (page > 0)
        scrollToPage(page);
}

// For the fit modes, m_zoom records the fitted factor at this moment, so a later switch to Factor
// starts from the scale that was shown.
void ReportPreview::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    if (mode != ZoomMode::Factor)
        m_zoom = effectiveZoom();
    const int page = m_page;
    relayout();
    if (page > 0)
        scrollToPage(page);
}

bool ReportPreview::thumbnailsVisible() const { return !m_thumbs->isHidden(); }
void ReportPreview::setThumbnailsVisible(bool visible) { m_thumbs->setVisible(visible); }

// In the fit modes the scale follows the viewport's size, so the view returns to the current
// page's top; in Factor mode the scroll position is kept.
void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int page = m_page;
    relayout();
    if (m_mode != ZoomMode::Factor && page > 0)
        scrollToPage(page);
}

// Scans text items from (page, item) onward, with no wrap-around; when the end is reached it
// returns false and keeps the previous hit. On a match the page is made current, and the hit is
// scrolled to 20 mm below the view's top, but not above the page's top. That second scroll runs
// under m_settingPage so the current page stays the hit's page.
bool ReportPreview::searchFrom(int page, int item)
{
    const Qt::CaseSensitivity cs = m_findCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int p = page; p < pageCount(); ++p) {
        const ReportDocumentPage shown = std::as_const(m_doc.pages)[p];
        const auto &items = shown.items;
        for (int i = (p == page ? item : 0); i < items.size(); ++i)
            if (items[i].kind == PageItem::Kind::Text && items[i].text.contains(m_findText, cs)) {
                m_hitPage = p;
                m_hitItem = i;
                setPage(p + 1);
                m_settingPage = true;
                scrollToPage(p + 1, std::max(0.0, items[i].rect.top() - 20));
                m_settingPage = false;
                m_canvas->update();
                return true;
            }
    }
    return false;
}

// A new search clears the previous hit and its highlight; empty text finds nothing.
bool ReportPreview::find(const QString &text, bool caseSensitive)
{
    m_findText = text;
    m_findCase = caseSensitive;
    m_hitPage = m_hitItem = -1;
    m_canvas->update();
    if (text.isEmpty())
        return false;
    return searchFrom(0, 0);
}

// Continues from the item after the current hit, so it needs a successful find first.
bool ReportPreview::findNext()
{
    if (m_hitPage < 0 || m_findText.isEmpty())
        return false;
    return searchFrom(m_hitPage, m_hitItem + 1);
}

QString ReportPreview::hitText() const
{
    return m_hitPage >= 0 ? m_doc.pages[m_hitPage].items[m_hitItem].text : QString();
}

// The dialog is limited to the document's pages. A page range passes from and to as chosen, the
// current page passes m_page for both, and any other range leaves 0 and 0, which
// ReportExport::print reads as every page.
bool ReportPreview::print()
{
    if (m_doc.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_doc.title);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (DialogLayer::instance().exec(&dialog) != QDialog::Accepted)
        return false;
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = m_page;
    }
    ReportExport::print(m_doc, printer, from, to);
    return true;
}

// Does nothing without a report, for example after loadFromFile. Otherwise it rebuilds the
// document with the group toggled.
void ReportPreview::toggleGroup(const QString &key)
{
    if (!m_report)
        return;
    m_report->toggleGroup(key);
    // The pages change under the user: stay where the view was.
    const int x = m_scroll->horizontalScrollBar()->value(), y = m_scroll->verticalScrollBar()->value();
    // takeDocument rather than setDocument, so the view is not sent back to page 1.
    takeDocument(m_report->prepare());
    m_scroll->horizontalScrollBar()->setValue(x);
    m_scroll->verticalScrollBar()->setValue(y);
    // Called directly because setValue emits nothing when the value is unchanged, and the page
    // under the view may still differ in the new layout.
    updateCurrentFromScroll();
    Q_EMIT documentChanged();
}

// Edits the report's page layout in a dialog, lays the report out again, and returns to the same
// page number, which setPage clamps if there are now fewer pages.
bool ReportPreview::pageSetup()
{
    if (!m_report)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report->page.pageLayout());
    QPageSetupDialog dialog(&printer, this);
    if (DialogLayer::instance().exec(&dialog) != QDialog::Accepted)
        return false;
    m_report->page.setPageLayout(printer.pageLayout());
    const int page = m_page;
    showReport(m_report);
    setPage(page);
    return true;
}

// Writes through QSaveFile, so a failed save leaves any earlier file under that name untouched.
void ReportPreview::saveToFile(const QString &fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2").arg(fileName, file.errorString()));
    m_doc.save(file);
    if (!file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2").arg(fileName, file.errorString()));
}

// After loading, m_report is null, so toggleGroup and pageSetup do nothing until showReport is
// called again.
void ReportPreview::loadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\".\r%2").arg(fileName, file.errorString()));
    ReportDocument doc = ReportDocument::load(file);
    m_report = nullptr; // a loaded rendering has no report behind it to lay out again
    setDocument(std::move(doc));
}
