#pragma once
// The text help window: the general guide in a rich-text box, read aloud on request.
#include <QDialog>
#include <memory>

class QPushButton;
class QTextEdit;
class TVoz;

class TFrm_Ajuda : public QDialog
{
    Q_OBJECT
public:
    // VozUsar: the user's voice number (VOZUSAR, 0 when empty).
    explicit TFrm_Ajuda(int VozUsar, QWidget *parent = nullptr);
    ~TFrm_Ajuda() override;

    QTextEdit *Rch_Ajuda;
    QPushButton *Btn_Ouvir, *Btn_Fonte, *Btn_Sair;
    TVoz *Voz() const { return m_voz.get(); }

    void Btn_OuvirClick();
    void Btn_FonteClick();

protected:
    void done(int result) override;

private:
    std::unique_ptr<TVoz> m_voz;
};
