#pragma once
// The non-modal find dialog and, with a replacement field, the replace dialog of the text editors: the
// dialog only collects the search and signals the command; the editor searches.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class FindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Find, Replace };
    explicit FindReplaceDialog(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    QString findText() const;
    void setFindText(const QString &text);
    QString replaceText() const;
    void setReplaceText(const QString &text);
    bool matchCase() const;
    void setMatchCase(bool on);
    bool wholeWord() const;
    void setWholeWord(bool on);

    QLineEdit *Edt_Localizar, *Edt_Substituir;
    QCheckBox *Chk_Maiusculas, *Chk_PalavraInteira;
    QPushButton *Btn_Localizar, *Btn_Substituir, *Btn_SubstituirTudo, *Btn_Cancelar;

Q_SIGNALS:
    void findNext();
    void replace();
    void replaceAll();

private:
    Mode m_mode;
};
