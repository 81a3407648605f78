// The PDF module: Qt PDF behind PdfPane (see platform/os/LateModule.h for why it is apart).
#include "platform/ui/PdfPane.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>

namespace {

// The document goes before the view it reports to: left to the view's children, it would be closed, and tell
// the view so, after the view itself is gone.
class DocumentView : public QPdfView
{
public:
    explicit DocumentView(QWidget *parent) : QPdfView(parent), document(new QPdfDocument(this))
    {
        setDocument(document);
    }
    ~DocumentView() override { delete document; }

    QPdfDocument *const document;
};

class QtPdfPane : public PdfPane
{
public:
    explicit QtPdfPane(QWidget *parent) : m_view(new DocumentView(parent)), m_doc(m_view->document)
    {
        m_view->setObjectName(QStringLiteral("PDFView"));
        m_view->setPageMode(QPdfView::PageMode::MultiPage);
        m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    }

    QWidget *view() override { return m_view; }
    bool load(const QString &file) override
    {
        const bool ok = m_doc->load(file) == QPdfDocument::Error::None;
        if (!ok)
            m_doc->close();
        return ok;
    }
    void close() override { m_doc->close(); }
    int pageCount() const override { return m_doc->pageCount(); }
    int currentPage() const override { return m_view->pageNavigator()->currentPage(); }
    void jump(int page) override { m_view->pageNavigator()->jump(page, {}, m_view->zoomFactor()); }
    qreal zoomFactor() const override { return m_view->zoomFactor(); }
    void setZoomFactor(qreal factor) override
    {
        m_view->setZoomMode(QPdfView::ZoomMode::Custom);
        m_view->setZoomFactor(factor);
    }
    void fitInView() override { m_view->setZoomMode(QPdfView::ZoomMode::FitInView); }
    void fitToWidth() override { m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth); }
    QString pageText(int page) const override { return m_doc->getAllText(page).text(); }
    QSizeF pagePointSize(int page) const override { return m_doc->pagePointSize(page); }
    QImage render(int page, const QSize &size) override { return m_doc->render(page, size); }
    void onPageChanged(std::function<void()> changed) override
    {
        // The pane is the connection's context, so a pane destroyed before its view is called no more.
        QObject::connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, &m_context,
                         [changed = std::move(changed)] { changed(); });
    }

private:
    DocumentView *m_view;
    QPdfDocument *m_doc;
    QObject m_context;
};

class QtPdfModule : public PdfModule
{
public:
    std::unique_ptr<PdfPane> pane(QWidget *parent) override { return std::make_unique<QtPdfPane>(parent); }
};

} // namespace

extern "C" Q_DECL_EXPORT PdfModule *zambrelinora_pdf()
{
    static QtPdfModule module;
    return &module;
}
