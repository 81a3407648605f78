/*
 * Runs a backup or a restore of a church database in a dialog and then ends the program.
 * criarBckRest checks the files and sets Tipo and both paths before the window is shown. On show,
 * FormActivate runs once through a zero-delay timer. A backup starts at once, while a restore
 * first shows the warning text and waits for the Restaurar button. Executar guards against
 * overlapping runs with Executou and shows the waiting texts. While the TBckRest call runs, a busy
 * cursor is shown. A failure relabels the three state lines, and a success closes the dialog and
 * calls encerrar.
 */
#include "admin/Unt_BckRest.h"

#include "core/Instalacao.h"
#include "admin/Cls_BckRest.h"
#include "platform/Error.h"
#include "platform/db/Services.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/OnScreen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFrm_BckRest::TFrm_BckRest(TConexao *Conexao, QWidget *parent)
    : QDialog(parent), BckRest(std::make_unique<TBckRest>(Conexao))
{
    // The flags leave only a title, a system menu and a close button on the window, so it has no
    // minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // By default a finished run quits the whole application; the encerrar member can replace this.
    encerrar = [] { QApplication::quit(); };
    auto *lay = new QVBoxLayout(this);
    for (QLabel *&l : Lbl_Estado) {
        l = new QLabel(this);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        QFont f = l->font();
        f.setBold(true);
        // The three state lines are drawn three points larger than the dialog's default font.
        f.setPointSize(f.pointSize() + 3);
        l->setFont(f);
        lay->addWidget(l);
    }
    // The waiting texts are set up here, so the labels already have text before the first show.
    aguardar();
    auto *importante = new QLabel(QStringLiteral("Extremamente Importante."), this);
    importante->setObjectName(QStringLiteral("Lbl_Importante"));
    Mmo_Aviso = new QPlainTextEdit(this);
    Mmo_Aviso->setReadOnly(true);
    Btn_Restaurar = new QPushButton(QStringLiteral("   Restaurar"), this);
    Btn_Restaurar->setToolTip(QStringLiteral("Iniciar o processo de restauração"));
    connect(Btn_Restaurar, &QPushButton::clicked, this, &TFrm_BckRest::Btn_RestaurarClick);
    lay->addWidget(importante);
    lay->addWidget(Mmo_Aviso);
    lay->addWidget(Btn_Restaurar);
    // These three widgets belong only to a restore; FormActivate shows them when Tipo is 1.
    importante->hide();
    Mmo_Aviso->hide();
    Btn_Restaurar->hide();
    resize(480, 200);
}

TFrm_BckRest::~TFrm_BckRest() = default;

void TFrm_BckRest::aguardar()
{
    // aguardar also undoes what naoConcluido changes: it sets the bold font on every line again
    // and shows the third line, which naoConcluido hid.
    const char *textos[] = {"Aguarde Até o Fim do Processo", "Até que a Tela do Processo Desapareça", "Esse Processo pode ser Demorado"};
    for (int i = 0; i < 3; ++i) {
        Lbl_Estado[i]->setText(QString::fromUtf8(textos[i]));
        QFont f = Lbl_Estado[i]->font();
        f.setBold(true);
        Lbl_Estado[i]->setFont(f);
        Lbl_Estado[i]->show();
    }
}

void TFrm_BckRest::naoConcluido(const QString &motivo)
{
    // Any Tipo other than 0 is reported as a failed restore.
    Lbl_Estado[0]->setText(Tipo == 0 ? QStringLiteral("A Cópia de Segurança Não Foi Feita") : QStringLiteral("A Restauração Não Foi Feita"));
    Lbl_Estado[1]->setText(motivo);
    QFont f = Lbl_Estado[1]->font();
    f.setBold(false);
    Lbl_Estado[1]->setFont(f);
    // The third waiting line is hidden, so after a failure only the title and the reason remain.
    Lbl_Estado[2]->hide();
}

QString TFrm_BckRest::avisoRestauracao() const
{
    // The warning reads the same names that TBckRest derives for the copy of the current database,
    // so the text matches where the data really go.
    const QString guarda = QDir::toNativeSeparators(TBckRest::guardaDoAtual(ArqBanco, ArqFbK));
    return QStringLiteral("Ao restaurar a última cópia de segurança, todos os dados atuais serão substituídos pelos dados dessa "
                          "cópia: registros incluídos, alterados ou apagados por engano desde então voltam ao estado anterior.\n")
           + (isServerLocation(ArqBanco)
                  ? QStringLiteral("Os dados atuais são guardados antes neste computador, como cópia de segurança, no "
                                   "arquivo \"%1\"; a guardada numa restauração anterior passa a se chamar \"%2\".\n")
                        .arg(guarda, QFileInfo(TBckRest::nomeAnterior(guarda)).fileName())
                  : QStringLiteral("O banco atual é guardado no arquivo \"%1\", no lugar do guardado numa "
                                   "restauração anterior.\n")
                        .arg(guarda))
           + QStringLiteral("Em caso de dúvida, contate o suporte.");
}

// Runs on every show of the window, but the Tempo flag lets only the first show schedule
// FormActivate.
void TFrm_BckRest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Let the window paint before a backup blocks the interface.
    if (!Tempo)
        QTimer::singleShot(0, this, &TFrm_BckRest::FormActivate);
}

// Tempo is checked again here because FormActivate is only queued by showEvent, so it can be
// reached more than once before it first runs.
void TFrm_BckRest::FormActivate()
{
    if (Tempo)
        return;
    Tempo = true;
    // A restore does not start by itself: the window grows to 470 pixels high to fit the warning,
    // and the run waits for Btn_Restaurar.
    if (Tipo == 1) {
        findChild<QLabel *>(QStringLiteral("Lbl_Importante"))->show();
        Mmo_Aviso->setPlainText(avisoRestauracao());
        Mmo_Aviso->show();
        Btn_Restaurar->show();
        resize(width(), 470);
        return;
    }
    Executar();
}

// Returns false without doing anything when a run is already under way or has finished. This
// covers a second click on Restaurar and a later show of the window.
bool TFrm_BckRest::Executar()
{
    if (Executou)
        return false;
    Executou = true;
    aguardar();
    try {
        {
            // The wait and the repaint happen only for a window that is on screen. When Executar
            // is called on a hidden dialog, the work starts at once.
            if (isVisible()) {
                OnScreen::waitFor(*this, 1000);
                if (DialogLayer::ending()) {
                    Executou = false;
                    return false; // the program was asked to end while the window came up: nothing was started
                }
                repaint(); // the waiting texts, before the run blocks the window
            }
            // The cursor lives in this inner block, so it is restored before any message box below
            // is shown, whether the run succeeded or failed.
            BusyCursor cursor;
            if (Tipo == 0)
                BckRest->Backup(ArqBanco, ArqFbK);
            else
                BckRest->Restaurar(ArqBanco, ArqFbK);
        }
    } catch (const Error &e) {
        // A failed restore may be tried again in the same window; a failed backup leaves nothing to wait for.
        Executou = false;
        // Only the first line of the error text goes into the window; the full text goes into the
        // message box.
        naoConcluido(e.text().section('\n', 0, 0));
        Dialogs::error(QStringLiteral("Atenção, Contate o Suporte"),
                       QStringLiteral("Erro em Realizar o Processo:") + '\n' + e.text());
        // A failed backup closes the dialog with reject and does not call encerrar, so the program
        // keeps running.
        if (Tipo == 0)
            reject();
        return false;
    }
    if (Tipo == 0)
        Dialogs::information(QStringLiteral("Cópia Realizada com Sucesso."),
                             QStringLiteral("Processo Realizado com Sucesso!") + '\n'
                                 + QStringLiteral("O sistema será fechado, para que seja concluida a cópia."));
    else
        Dialogs::information(QStringLiteral("Restauração de dados Realizada com Sucesso."),
                             QStringLiteral("Processo Realizado com Sucesso!") + '\n'
                                 + QStringLiteral("O sistema será fechado, para que seja concluido a restauração dos dados."));
    // The dialog is accepted before encerrar runs, so the caller sees a successful result even if
    // the program then quits.
    accept();
    if (encerrar)
        encerrar();
    return true;
}

void TFrm_BckRest::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Alt+B: a backup through the services, leaving the window and the program open.
    if (event->key() == Qt::Key_B && (event->modifiers() & Qt::ControlModifier) && (event->modifiers() & Qt::AltModifier)) {
        // This backup bypasses Executar: it neither reads nor sets Executou, it works even in a
        // restore window, and it does not close the window on success.
        try {
            BusyCursor cursor;
            BckRest->Backup(ArqBanco, ArqFbK);
        } catch (const Error &e) {
            Dialogs::error(QStringLiteral("Atenção, Contate o Suporte"),
                           QStringLiteral("Erro em Realizar o Processo:") + '\n' + e.text());
            return;
        }
        Dialogs::information(QStringLiteral("Fim do Processo"), QStringLiteral("Processo Realizado com Sucesso !"));
        return;
    }
    // Every other key goes to QDialog's normal handling, including Escape closing the dialog.
    QDialog::keyPressEvent(event);
}

// The backup file's path is computed here, before the window exists, so a restore with no backup
// file never creates a window.
TFrm_BckRest *criarBckRest(QWidget *owner, TConexao *Conexao, const QString &pastaBD, const QString &cdIgreja, int Tipo)
{
    const QString fbk = TBckRest::arquivoCopia(pastaBD, cdIgreja);
    if (Tipo == 1 && !QFileInfo::exists(fbk)) {
        Dialogs::warning(QStringLiteral("Contate o Suporte"), QStringLiteral("Não foi possivel localizar o arquivo."));
        return nullptr;
    }
    // The window is parented to owner, so owner deletes it unless the caller deletes it first.
    auto *tela = new TFrm_BckRest(Conexao, owner);
    tela->setWindowTitle(Tipo == 0 ? QStringLiteral("Cópia de Segurança") : QStringLiteral("Restaurar Cópia de Segurança"));
    tela->Tipo = Tipo;
    tela->ArqBanco = Instalacao::arquivoIgreja(pastaBD, cdIgreja);
    tela->ArqFbK = fbk;
    return tela;
}
