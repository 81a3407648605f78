/*
 * create() asks LateModule for the pdf module and lets the module make the pane. When the module
 * cannot be loaded, it returns an UnavailablePdfPane instead. That pane's view is a centred,
 * wrapped label holding the error, and its other methods load nothing and answer with empty or
 * neutral values.
 */
#include "platform/ui/PdfPane.h"
#include "platform/os/LateModule.h"

#include <QLabel>

namespace {

// Stands in when the PDF module cannot be opened: the window opens, shows why, and loads nothing.
class UnavailablePdfPane : public PdfPane
{
public:
    // The label gets the parent passed to create(), so a parent widget deletes it; the pane only
    // points at it.
    UnavailablePdfPane(QWidget *parent, const QString &why) : m_label(new QLabel(why, parent))
    {
        m_label->setObjectName(QStringLiteral("PDFView"));
        m_label->setWordWrap(true);
        m_label->setAlignment(Qt::AlignCenter);
    }
    QWidget *view() override { return m_label; }
    bool load(const QString &) override { return false; }
    void close() override {}
    int pageCount() const override { return 0; }
    int currentPage() const override { return 0; }
    void jump(int) override {}
    qreal zoomFactor() const override { return 1; }
    void setZoomFactor(qreal) override {}
    void fitInView() override {}
    void fitToWidth() override {}
    QString pageText(int) const override { return {}; }
    QSizeF pagePointSize(int) const override { return {}; }
    QImage render(int, const QSize &) override { return {}; }
    void onPageChanged(std::function<void()>) override {}

private:
    QLabel *m_label;
};

} // namespace

std::unique_ptr<PdfPane> PdfPane::create(QWidget *parent)
{
    QString error;
    // error receives the text that becomes the label when no module comes back.
    if (PdfModule *module = LateModule::instance<PdfModule>("pdf", "zambrelinora_pdf", &error))
        return module->pane(parent);
    return std::make_unique<UnavailablePdfPane>(parent, error);
}
