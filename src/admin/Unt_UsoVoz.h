/*
 * Declares the voice settings dialog, whose public controls and click handlers the source file
 * drives. TParametro owns the dataset that dataset() returns, and TVoz speaks the test text; both
 * are freed by release.
 */
#pragma once
// The voice settings window: the logged-in user's voice and speech rate (VOZUSAR and VELOCVOZ of
// CADPARAMETRO), chosen and heard without opening the whole settings screen.
#include <QDialog>
#include <memory>

class Dataset;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class TParametro;
class TVoz;

class TFrm_UsoVoz : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_UsoVoz(QWidget *parent = nullptr);
    ~TFrm_UsoVoz() override;

    TParametro *Parametro() const { return m_parametro.get(); }
    TVoz *Voz() const { return m_voz.get(); }
    bool Alterando() const { return m_alterando; }
    Dataset *dataset() const;

    QComboBox *Cbx_Voz = nullptr;
    QSlider *DBTr_Velocidade = nullptr;
    QLineEdit *Edt_TestVeloc = nullptr;
    QPushButton *Btn_TestVeloci = nullptr, *Btn_AltDivers = nullptr, *Btn_GravDivers = nullptr,
                *Btn_CancDivers = nullptr;

    void Btn_AltDiversClick();
    void Btn_GravDiversClick();
    void Btn_CancDiversClick();
    void Btn_TestVelociClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void FormCreate();
    void carregaVelocidade();
    void fimEdicao();
    void release();

    std::unique_ptr<TParametro> m_parametro;
    std::unique_ptr<TVoz> m_voz;
    QString m_usuario;
    // Set by Btn_AltDiversClick and cleared by fimEdicao; Gravar and Cancelar do nothing while it
    // is false.
    bool m_alterando = false;
    // True while carregaVelocidade moves the slider, so the slider's handler does not write that
    // value back into the record.
    bool m_carregando = false;
    bool m_shown = false;
    // Set on the first call to release, after which later calls return at once.
    bool m_released = false;
};
