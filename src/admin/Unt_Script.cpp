/*
 * Lets the logged-in user load a *.MTO maintenance script and run it on the configuration database
 * or the church database, after passing it through Desencripta. Btn_CarregarClick only reads the
 * file into Mmo_Carregado. Btn_ExecutarClick checks the user, deciphers the text, picks the runner
 * from the radio buttons and runs it, committing statement by statement. m_ocupado is set around
 * both steps so that closeEvent refuses to close the window while a file is read or a script runs.
 */
#include "admin/Unt_Script.h"

#include "admin/Cls_Script.h"
#include "core/Funcoes.h"
#include "platform/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Compared with the CodUsuario passed to the constructor; Btn_ExecutarClick refuses any other
// code.
const QString administrador = QStringLiteral("00000");
}

TFrm_Script::TFrm_Script(TConexao *Conexao, const QString &CodUsuario, QWidget *parent)
    : QDialog(parent), Script(std::make_unique<TScript>(Conexao)), m_codUsuario(CodUsuario)
{
    setWindowTitle(QStringLiteral(" .: Manutenção no Banco de Dados :."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    auto *lay = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Escolha o Tipo de Manutenção"), this);
    auto *lg = new QHBoxLayout(grupo);
    Rdb_Configuracao = new QRadioButton(QStringLiteral(" Configuração"), grupo);
    Rdb_Banco = new QRadioButton(QStringLiteral(" Banco"), grupo);
    // Banco is checked from the start, so a script runs on the church database unless Configuração
    // is picked.
    Rdb_Banco->setChecked(true);
    lg->addWidget(Rdb_Configuracao);
    lg->addWidget(Rdb_Banco);
    lay->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    Btn_Carregar = new QPushButton(QStringLiteral("&Carregar"), this);
    Btn_Carregar->setToolTip(QStringLiteral("Carregar Arquivo de Script"));
    Btn_Executar = new QPushButton(QStringLiteral("&Executar"), this);
    Btn_Executar->setToolTip(QStringLiteral("Executar Manutenção"));
    Btn_Sair = new QPushButton(QStringLiteral("Sair"), this);
    ButtonTag::set(Btn_Sair, ButtonTag::EnabledBrowsing);
    for (auto *b : {Btn_Carregar, Btn_Executar, Btn_Sair}) {
        // No button is auto-default, so Enter does not press Carregar or Executar by itself.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    connect(Btn_Carregar, &QPushButton::clicked, this, &TFrm_Script::Btn_CarregarClick);
    connect(Btn_Executar, &QPushButton::clicked, this, &TFrm_Script::Btn_ExecutarClick);
    connect(Btn_Sair, &QPushButton::clicked, this, &QDialog::reject);
}

TFrm_Script::~TFrm_Script() = default;

void TFrm_Script::Btn_CarregarClick()
{
    const QString arquivo = DialogLayer::instance().openFileName(QStringLiteral("Abrir arquivo de Manutenção"), {},
                                                                 QStringLiteral("MTO (*.MTO)"));
    if (arquivo.isEmpty())
        return;
    // The check is case-sensitive: a name ending in ".MTO" passes, while one ending in ".mto" is
    // refused with a warning.
    if (!arquivo.endsWith(QStringLiteral(".MTO"), Qt::CaseSensitive)) {
        Dialogs::warning(QStringLiteral("Atenção"), QStringLiteral("Este não é um arquivo de manutenção válido."));
        return;
    }
    m_ocupado = true;
    BusyCursor cursor;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        m_ocupado = false;
        // m_ocupado is reset before throwing so the window can still be closed; the error carries
        // the path and QFile's reason.
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    }
    QStringList linhas;
    // Each line is read as Latin-1 and stripped of CR and LF. A CRLF file and an LF file therefore
    // give the same text, with the lines joined by a single LF.
    while (!f.atEnd())
        linhas << QString::fromLatin1(f.readLine()).remove('\r').remove('\n');
    Mmo_Carregado = linhas.join('\n');
    // A new load drops the text deciphered from the previous file.
    Mmo_Decifrado.clear();
    m_ocupado = false;
}

void TFrm_Script::Btn_ExecutarClick()
{
    // With nothing loaded, or only blanks, Executar does nothing and shows no message.
    if (Mmo_Carregado.trimmed().isEmpty())
        return;
    // A script may change anything in either database: the administrator alone runs them.
    if (m_codUsuario != administrador) {
        Dialogs::warning(QStringLiteral("Atenção"),
                         QStringLiteral("Somente o Administrador pode executar a Manutenção no Banco de Dados."));
        return;
    }
    // The trimmed text goes through Desencripta as Latin-1 bytes, and the result is kept for
    // textoDecifrado().
    Mmo_Decifrado = QString::fromLatin1(Desencripta(Mmo_Carregado.trimmed().toLatin1()));
    ::Script *runner = Rdb_Configuracao->isChecked() ? Script->ScriptCFG : Script->Script;
    try {
        m_ocupado = true;
        BusyCursor cursor;
        // A runner is null when its database is not connected; that case is reported through the
        // same error dialog as a failed statement.
        if (!runner)
            throw Error(QStringLiteral("Banco de dados não conectado."));
        // Each statement is committed as it completes: what ran before a failure stays done.
        runner->run(Mmo_Decifrado, ::Script::Mode::CommitEach);
    } catch (const Error &e) {
        m_ocupado = false;
        Dialogs::error(QStringLiteral("Erro, Contate o Suporte"),
                       QStringLiteral("Erro ao Realizar Manutenção.") + '\n' + QStringLiteral("Contate o Suporte.") + '\n'
                           + e.text());
        return;
    }
    // On success both texts are cleared, so a second click on Executar does nothing until another
    // file is loaded.
    m_ocupado = false;
    Dialogs::information(QStringLiteral("Atenção"), QStringLiteral("Manutenção Realizada Com Sucesso."));
    Mmo_Carregado.clear();
    Mmo_Decifrado.clear();
}

void TFrm_Script::closeEvent(QCloseEvent *event)
{
    // While busy the close request is ignored, so the window stays open until the step ends.
    if (m_ocupado) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrm_Script::keyPressEvent(QKeyEvent *event)
{
    // Alt+F4 with no other modifier is swallowed here rather than passed to QDialog's handler; the
    // Sair button still closes the window.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier)
        return;
    QDialog::keyPressEvent(event);
}
