#pragma once
// The document information of a PDF that the Qt writer leaves out (author, subject).
#include <QByteArray>
#include <QString>

struct PdfDocumentInfo
{
    QString title;
    QString author;
    QString subject;
    QString creator;
};

// `pdf` (a finished file as the Qt writer makes it) followed by an incremental update whose information
// dictionary carries `info`: the bytes written stay as they are and readers take the newer dictionary.
// Throws Error when `pdf` has no trailer to update.
QByteArray addPdfDocumentInfo(const QByteArray &pdf, const PdfDocumentInfo &info);
