#pragma once
// The report preview control: pages one under another on a light-yellow ground with red page frames,
// thumbnails at the left, zoom, page moves, text search, print and page setup (dialogs through the
// dialog layer).
#include "platform/report/ReportDocument.h"

#include <QWidget>

class BandReport;
class QListView;
class QScrollArea;
class PreviewCanvas;
class ThumbnailModel;

class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    enum class ZoomMode { Factor, PageWidth, WholePage };

    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Renders the report (dropping any earlier rendering) and shows it; the report must outlive the preview,
    // which renders it again after a page setup change.
    void showReport(BandReport *report);
    void setDocument(ReportDocument doc);
    const ReportDocument &document() const { return m_doc; }
    BandReport *report() const { return m_report; }

    int pageCount() const { return m_doc.pageCount(); }
    int currentPage() const { return m_page; } // 1-based; 0 with no pages
    void setPage(int page);                    // clamped to the pages there are
    void first() { setPage(1); }
    void prior() { setPage(m_page - 1); }
    void next() { setPage(m_page + 1); }
    void last() { setPage(pageCount()); }

    double zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_mode; }
    void setZoom(double factor); // switches to ZoomMode::Factor; kept between 0.2 and 5
    void setZoomMode(ZoomMode mode);
    // The factor actually shown (PageWidth and WholePage follow the window's size).
    double effectiveZoom() const;

    bool thumbnailsVisible() const;
    void setThumbnailsVisible(bool visible);

    // Searches from the first page; true when found (the hit becomes current and is shown).
    bool find(const QString &text, bool caseSensitive);
    bool findNext();
    bool hasHit() const { return m_hitPage >= 0; }
    int hitPage() const { return m_hitPage + 1; }
    QString hitText() const;

    // Opens or folds a drill-down group (a click on its header does it) and renders the report again.
    void toggleGroup(const QString &drillKey);

    // Print dialog (pages range, printer) and printing; false when the user cancels.
    bool print();
    // Page size, orientation and margins; renders the report again. False when cancelled.
    bool pageSetup();
    void saveToFile(const QString &fileName) const;
    void loadFromFile(const QString &fileName);

Q_SIGNALS:
    void pageChanged(int page);
    void documentChanged(); // rendered again: a group opened or folded
    void contextMenuRequested(const QPoint &globalPos);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PreviewCanvas;
    void relayout();
    void scrollToPage(int page, double yMm = 0);
    void updateCurrentFromScroll();
    bool searchFrom(int page, int item);
    double pageTop(int index) const; // pixels at the current zoom
    int pageAt(double y) const;      // the page whose top is the last at or above y pixels
    void takeDocument(ReportDocument doc); // the pages shown, laid out; the current page is the caller's

    ReportDocument m_doc;
    QVector<double> m_heightsBefore; // mm of paper above each page, and in all at the end
    BandReport *m_report = nullptr;
    QScrollArea *m_scroll;
    PreviewCanvas *m_canvas;
    QListView *m_thumbs;
    ThumbnailModel *m_thumbModel;
    int m_page = 0;
    double m_zoom = 1.0;
    ZoomMode m_mode = ZoomMode::Factor;
    QString m_findText;
    bool m_findCase = false;
    int m_hitPage = -1, m_hitItem = -1;
    bool m_settingPage = false;
};
