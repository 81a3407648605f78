/*
 * Builds the repair dialog and copies a picked database file into the folder the settings file
 * names. It also rewrites the settings file without its connection section. A copy happens only
 * when nothing sits at the destination yet, so an edit box can show a file that was never
 * installed.
 */
#include "admin/Unt_ConfigurarBD.h"

#include "core/Instalacao.h"
#include "admin/Unt_Login.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {
const QString secao = QStringLiteral("CONEXAO");
const QString chaveCaminho = QStringLiteral("Caminho do BD");
const QString chavePapel = QStringLiteral("Papel de Parede");

// The database folder the settings file names, without writing defaults into it.
QString pastaDasConfiguracoes()
{
    // A blank or missing key falls back to the default folder. The trailing slash lets callers
    // append a file name, so "D:/Dados" becomes "D:/Dados/".
    QString pasta = IniFile(Paths::settingsFile()).readString(secao, chaveCaminho).trimmed();
    if (pasta.isEmpty())
        pasta = Paths::defaultDatabaseFolder();
    if (!pasta.endsWith('/'))
        pasta += '/';
    return pasta;
}
} // namespace

TFrm_ConfigurarBD::TFrm_ConfigurarBD(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configurar Banco de Dados."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *lay = new QGridLayout(this);
    // Each file takes two grid rows: the label on row r*2 across both columns, and the button and
    // read-only edit on r*2+1. Files 0 and 1 fill rows 0 to 3, so the reset button goes on row 4.
    // The button's object name is the edit's with "Txt_" swapped for "Btn_".
    auto linha = [&](int r, const QString &rotulo, QLineEdit *&edit, QPushButton *&botao, const char *nome) {
        lay->addWidget(new QLabel(rotulo, this), r * 2, 0, 1, 2);
        botao = new QPushButton(QStringLiteral("..."), this);
        botao->setObjectName(QString::fromLatin1(nome).replace("Txt_", "Btn_"));
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->setReadOnly(true);
        lay->addWidget(botao, r * 2 + 1, 0);
        lay->addWidget(edit, r * 2 + 1, 1);
    };
    linha(0, QStringLiteral("Arquivo de Banco de Dados * ZAMBRELINORA.FDB *"), Txt_Banco, Btn_Banco, "Txt_Banco");
    linha(1, QStringLiteral("Arquivo de Configuração do Banco de Dados * ZAMBRE_CFG.FDB *"), Txt_BancoConf,
          Btn_BancoConf, "Txt_BancoConf");
    Btn_Reiniciar = new QPushButton(this);
    Btn_Reiniciar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    Btn_Reiniciar->setToolTip(QStringLiteral("Reiniciar o arquivo de configuração"));
    lay->addWidget(Btn_Reiniciar, 4, 1, Qt::AlignRight);
    connect(Btn_Banco, &QPushButton::clicked, this, &TFrm_ConfigurarBD::Btn_BancoClick);
    connect(Btn_BancoConf, &QPushButton::clicked, this, &TFrm_ConfigurarBD::Btn_BancoConfClick);
    connect(Btn_Reiniciar, &QPushButton::clicked, this, &TFrm_ConfigurarBD::Btn_ReiniciarClick);
    resize(560, 160);
}

QString TFrm_ConfigurarBD::destinoBanco() { return pastaDasConfiguracoes() + QStringLiteral("ZAMBRELINORA.FDB"); }
QString TFrm_ConfigurarBD::destinoBancoConf() { return Instalacao::arquivoConfiguracao(pastaDasConfiguracoes()); }

void TFrm_ConfigurarBD::Btn_BancoClick() { escolher(Txt_Banco, destinoBanco()); }
void TFrm_ConfigurarBD::Btn_BancoConfClick() { escolher(Txt_BancoConf, destinoBancoConf()); }

void TFrm_ConfigurarBD::escolher(QLineEdit *edit, const QString &destino)
{
    const QString arquivo = DialogLayer::instance().openFileName(QStringLiteral("Escollher Banco de Dados"),
                                                                 Paths::programFolder(), QStringLiteral("FDB (*.fdb *.FDB)"));
    if (arquivo.isEmpty())
        return;
    // The edit shows the pick even when the copy below is skipped because the destination already
    // exists.
    edit->setText(QDir::toNativeSeparators(arquivo));
    // An existing database is never replaced.
    if (QFileInfo::exists(destino))
        return;
    // The folder may not exist yet on a fresh installation, and without it the copy would fail.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    if (!QFile::copy(arquivo, destino)) {
        Dialogs::warning(QStringLiteral("Atenção"), QStringLiteral("Não foi possível copiar o arquivo para \"%1\".")
                                                        .arg(QDir::toNativeSeparators(destino)));
        return;
    }
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TFrm_ConfigurarBD::Btn_ReiniciarClick()
{
    const QString arquivo = Paths::settingsFile();
    // Only the connection section is reset: the database account and other installation settings stay.
    QMap<QString, QMap<QString, QString>> guardar;
    if (QFile::exists(arquivo)) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QString atual;
            // Keys and values of every section other than the connection one are kept, split at
            // the first '=', so "a=b=c" keeps key "a" with value "b=c". Lines before any section
            // header and lines with no '=' are dropped.
            for (const QString &l : QString::fromUtf8(f.readAll()).split('\n')) {
                const QString t = l.trimmed();
                if (t.startsWith('[') && t.endsWith(']'))
                    atual = t.mid(1, t.size() - 2);
                else if (!atual.isEmpty() && atual.compare(secao, Qt::CaseInsensitive) != 0 && t.contains('='))
                    guardar[atual].insert(t.section('=', 0, 0), t.section('=', 1));
            }
        }
        // The file is deleted and written anew from the kept entries, which leaves out the
        // connection section.
        QFile::remove(arquivo);
    }
    IniFile ini(arquivo);
    for (auto s = guardar.cbegin(); s != guardar.cend(); ++s)
        for (auto k = s->cbegin(); k != s->cend(); ++k)
            ini.writeString(s.key(), k.key(), k.value());
    // The connection section no longer exists, so these reads fall back to the members' values. A
    // blank path is replaced by the default folder and written back, the only connection key the
    // new file gets.
    Path = ini.readString(secao, chaveCaminho, Path);
    PapelP = ini.readString(secao, chavePapel, PapelP);
    if (Path.trimmed().isEmpty()) {
        Path = Paths::defaultDatabaseFolder();
        ini.writeString(secao, chaveCaminho, Path);
    }
    Dialogs::information(QStringLiteral("Reiniciar o Sistema"), QStringLiteral("Por favor Reinicie o Sistema"));
}

// The dialog lives on the stack with the login window as parent, and exec blocks until it is
// closed.
void abrirConfigurarBD(TFrm_Login &login)
{
    TFrm_ConfigurarBD tela(&login);
    DialogLayer::instance().exec(&tela);
}
