#pragma once
// Backup and restore window: copies the church database opened at login into its backup file, or replaces it
// by that backup, and then ends the program so that the next start opens what was restored.
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TBckRest;
class TConexao;

class TFrm_BckRest : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_BckRest(TConexao *Conexao, QWidget *parent = nullptr);
    ~TFrm_BckRest() override;

    int Tipo = 0; // 0 backup, 1 restore
    QString ArqBanco;
    QString ArqFbK;

    // Ends the program after a finished run; tests replace it.
    std::function<void()> encerrar;

    // Runs the backup (Tipo 0) or the restore (Tipo 1) once; true when it succeeded.
    bool Executar();
    void Btn_RestaurarClick() { Executar(); }
    bool executou() const { return Executou; }

    QPushButton *Btn_Restaurar = nullptr;
    QPlainTextEdit *Mmo_Aviso = nullptr;
    // The three lines above: the waiting texts while a run is under way or awaited, what was not done after
    // a failure.
    QLabel *Lbl_Estado[3] = {};

    // The restore warning for these paths: what is replaced, and where the replaced data are kept.
    QString avisoRestauracao() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormActivate();
    void aguardar();
    void naoConcluido(const QString &motivo);
    std::unique_ptr<TBckRest> BckRest;
    bool Executou = false;
    bool Tempo = false;
};

// The window on the paths of a church (Tipo 0 backup, 1 restore), caption set; a restore without a backup
// file is refused with a message and nullptr.
TFrm_BckRest *criarBckRest(QWidget *owner, TConexao *Conexao, const QString &pastaBD, const QString &cdIgreja, int Tipo);
