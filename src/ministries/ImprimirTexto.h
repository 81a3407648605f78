#pragma once
// Prints a text document after the print dialog, portrait with one-inch margins, for the text editor and the
// Bible reader. False when the user cancelled the dialog; throws when the printer fails.
#include <QString>

class QTextDocument;
class QWidget;

bool ImprimirTexto(const QTextDocument &documento, const QString &nome, const QString &falha, QWidget *parent);
