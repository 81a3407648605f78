#pragma once
// A PDF document shown page after page (Qt PDF, in a module opened on first use: see platform/os/LateModule.h).
#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

class PdfPane
{
public:
    virtual ~PdfPane() = default;
    // The view, a child of the parent given at creation.
    virtual QWidget *view() = 0;
    // False, with the pane emptied, when the file is not a PDF document.
    virtual bool load(const QString &file) = 0;
    virtual void close() = 0;
    virtual int pageCount() const = 0;
    virtual int currentPage() const = 0;
    virtual void jump(int page) = 0;
    virtual qreal zoomFactor() const = 0;
    virtual void setZoomFactor(qreal factor) = 0;
    virtual void fitInView() = 0;
    virtual void fitToWidth() = 0;
    virtual QString pageText(int page) const = 0;
    virtual QSizeF pagePointSize(int page) const = 0;
    virtual QImage render(int page, const QSize &size) = 0;
    // Called whenever the current page changes, until the pane is destroyed.
    virtual void onPageChanged(std::function<void()> changed) = 0;

    // A pane of the PDF module; when the module cannot be opened, an empty pane whose view says why.
    static std::unique_ptr<PdfPane> create(QWidget *parent);
};

class PdfModule
{
public:
    virtual std::unique_ptr<PdfPane> pane(QWidget *parent) = 0;

protected:
    ~PdfModule() = default;
};
