/*
 * Fills a modal, maximized dialog with facts about the host, user, folders, processor and memory,
 * read from a /proc-style folder, along with a clock and a per-process memory table. The
 * constructor builds the widgets and both timers, then FormCreate fills the fixed labels once and
 * starts the timers. The five-second timer rebuilds the process table and then the memory bar; the
 * one-second timer updates the clock. Every file read goes through raiz(), a static shared by all
 * instances, so setProcRoot must run before the dialog is built to affect its first fill.
 */
#include "admin/Unt_InfoSys.h"
#include "core/Funcoes.h"
#include "platform/os/Clock.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QSysInfo>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

namespace {

// A function-local static, returned by reference so that setProcRoot can assign to it and every
// reader sees the new root.
QString &raiz()
{
    static QString r = QStringLiteral("/proc");
    return r;
}

QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    // A missing or unreadable file gives an empty array, which valorDe turns into an empty string
    // and kilobytesDe into -1.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The value of "Name:   value" lines of the kernel's text files; empty when missing.
QString valorDe(const QByteArray &texto, const QByteArray &chave)
{
    for (const QByteArray &linha : texto.split('\n')) {
        // dois > 0 skips lines with no colon (-1) and lines that start with one (0); the first
        // matching line wins.
        const int dois = linha.indexOf(':');
        if (dois > 0 && linha.left(dois).trimmed() == chave)
            return QString::fromLocal8Bit(linha.mid(dois + 1).trimmed());
    }
    return {};
}

qint64 kilobytesDe(const QByteArray &texto, const QByteArray &chave)
{
    const QString v = valorDe(texto, chave);
    bool ok = false;
    // Only the first word is parsed: "MemTotal:  16318000 kB" gives the value "16318000 kB" and
    // then 16318000; an empty or non-numeric value gives -1.
    const qint64 kb = v.section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    return ok ? kb : -1;
}

QTableWidgetItem *numero(qint64 valor)
{
    auto *i = new QTableWidgetItem;
    // Stored as a number rather than as text, so the cell holds the integer and shows it
    // right-aligned.
    i->setData(Qt::DisplayRole, valor);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

// An empty root falls back to /proc instead of making every path relative.
void TFrm_InfoSys::setProcRoot(const QString &root) { raiz() = root.isEmpty() ? QStringLiteral("/proc") : root; }
QString TFrm_InfoSys::procRoot() { return raiz(); }

TFrm_InfoSys::TFrm_InfoSys(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_InfoSys"));
    setWindowTitle(QStringLiteral("Informações do Sistema"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *root = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *dados = new QGridLayout;
    const auto rotulo = [this](const QString &nome, const QString &texto = {}) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nome);
        return l;
    };
    lbComputerName = rotulo(QStringLiteral("lbComputerName"));
    QFont grande = lbComputerName->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 6);
    lbComputerName->setFont(grande);
    dados->addWidget(lbComputerName, 0, 0, 1, 2);
    Lbl_UsuName = rotulo(QStringLiteral("Lbl_UsuName"));
    Lbl_WinDir = rotulo(QStringLiteral("Lbl_WinDir"));
    Lbl_SysDirec = rotulo(QStringLiteral("Lbl_SysDirec"));
    Lbl_Temppat = rotulo(QStringLiteral("Lbl_Temppat"));
    lbProcessorInfo = rotulo(QStringLiteral("lbProcessorInfo"), QStringLiteral("Processador"));
    const QString captions[] = {QStringLiteral("Usuário:"), QStringLiteral("Diretório do Windows:"),
                                QStringLiteral("Diretório do Sistema:"), QStringLiteral("Pasta Temporária:")};
    QLabel *valores[] = {Lbl_UsuName, Lbl_WinDir, Lbl_SysDirec, Lbl_Temppat};
    // Captions and value labels pair by index into grid rows 1 to 4; the processor takes row 5 and
    // memory row 6.
    for (int i = 0; i < 4; ++i) {
        dados->addWidget(new QLabel(captions[i], this), i + 1, 0);
        dados->addWidget(valores[i], i + 1, 1);
    }
    dados->addWidget(lbProcessorInfo, 5, 0, 1, 2);
    dados->addWidget(new QLabel(QStringLiteral("Memoria Usada:"), this), 6, 0);
    pbMemoryUsage = new QProgressBar(this);
    pbMemoryUsage->setObjectName(QStringLiteral("pbMemoryUsage"));
    pbMemoryUsage->setRange(0, 100);
    dados->addWidget(pbMemoryUsage, 6, 1);
    topo->addLayout(dados, 1);
    // Eight digits fit the "hh:mm:ss" text that Tmr_HoraTimer displays.
    gsDigital = new QLCDNumber(8, this);
    gsDigital->setObjectName(QStringLiteral("gsDigital"));
    gsDigital->setToolTip(QStringLiteral("Local time"));
    gsDigital->setSegmentStyle(QLCDNumber::Flat);
    gsDigital->setMinimumSize(260, 80);
    topo->addWidget(gsDigital);
    Btn_Sair = new QPushButton(this);
    Btn_Sair->setObjectName(QStringLiteral("Btn_Sair"));
    Btn_Sair->setToolTip(QStringLiteral("Sair"));
    Btn_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Btn_Sair->setAutoDefault(false);
    topo->addWidget(Btn_Sair, 0, Qt::AlignTop);
    root->addLayout(topo);

    GRD_MEMORIA = new QTableWidget(0, 3, this);
    GRD_MEMORIA->setObjectName(QStringLiteral("GRD_MEMORIA"));
    GRD_MEMORIA->setHorizontalHeaderLabels({QStringLiteral("Identificação"), QStringLiteral("Nome do Processo"),
                                            QStringLiteral("Memoria Usada")});
    GRD_MEMORIA->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GRD_MEMORIA->setSelectionBehavior(QAbstractItemView::SelectRows);
    GRD_MEMORIA->verticalHeader()->hide();
    GRD_MEMORIA->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    GRD_MEMORIA->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    GRD_MEMORIA->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    GRD_MEMORIA->setSortingEnabled(false);
    root->addWidget(GRD_MEMORIA, 1);
    Lbl_TotalMemoria = rotulo(QStringLiteral("Lbl_TotalMemoria"));
    Lbl_TotalMemoria->setAlignment(Qt::AlignRight);
    root->addWidget(Lbl_TotalMemoria);

    tmRefesh = new QTimer(this);
    tmRefesh->setObjectName(QStringLiteral("tmRefesh"));
    tmRefesh->setInterval(5000);
    Tmr_Hora = new QTimer(this);
    Tmr_Hora->setObjectName(QStringLiteral("Tmr_Hora"));
    Tmr_Hora->setInterval(1000);
    connect(tmRefesh, &QTimer::timeout, this, &TFrm_InfoSys::tmRefeshTimer);
    connect(Tmr_Hora, &QTimer::timeout, this, &TFrm_InfoSys::Tmr_HoraTimer);
    connect(Btn_Sair, &QPushButton::clicked, this, &TFrm_InfoSys::Btn_SairClick);
    setWindowState(Qt::WindowMaximized);
    // Runs last because it writes into every widget and timer created above.
    FormCreate();
}

void TFrm_InfoSys::FormCreate()
{
    lbComputerName->setText(GetMachineName());
    Lbl_UsuName->setText(fGetUserName());
    Lbl_WinDir->setText(fWindowsDirectory());
    Lbl_SysDirec->setText(fGetSystemDirectory());
    Lbl_Temppat->setText(fGetTempPath());
    BuscaSysInfo();
    BuscaMemoriaUsada();
    // Called directly so the table, memory bar and clock show before the first timeout; this also
    // refreshes the bar that BuscaMemoriaUsada just set.
    tmRefeshTimer();
    Tmr_HoraTimer();
    tmRefesh->start();
    Tmr_Hora->start();
}

void TFrm_InfoSys::BuscaSysInfo()
{
    // Takes only the first "model name" line; without one the label keeps "Processador".
    const QString nome = valorDe(ler(raiz() + QStringLiteral("/cpuinfo")), "model name");
    if (!nome.isEmpty())
        lbProcessorInfo->setText(nome);
}

void TFrm_InfoSys::BuscaMemoriaUsada()
{
    const QByteArray info = ler(raiz() + QStringLiteral("/meminfo"));
    const qint64 total = kilobytesDe(info, "MemTotal"), livre = kilobytesDe(info, "MemAvailable");
    // A meminfo without MemAvailable gives -1 and leaves the bar unchanged.
    if (total <= 0 || livre < 0)
        return; // unanswered: the bar keeps what it showed
    // Example: total 16000000 kB, available 4000000 kB gives 12000000 * 100 / 16000000 = 75
    // percent.
    pbMemoryUsage->setValue(int(double(total - livre) * 100.0 / double(total)));
    // Kilobytes times 1024 give bytes, divided by 2^30 give GB: 4000000 kB is about 3.81 GB.
    const double gb = double(livre) * 1024.0 / (1024.0 * 1024.0 * 1024.0);
    pbMemoryUsage->setFormat(QLocale().toString(gb, 'f', 2) + QStringLiteral(" GB Free"));
}

qint64 TFrm_InfoSys::GetProcessMemoryUsage(qint64 pid)
{
    const qint64 kb = kilobytesDe(ler(QStringLiteral("%1/%2/status").arg(raiz()).arg(pid)), "VmRSS");
    // VmRSS is in kB; processes without that line (-1) and a zero reading both return 0.
    return kb > 0 ? kb * 1024 : 0;
}

void TFrm_InfoSys::tmRefeshTimer()
{
    // Only entries whose names parse as integers are kept as process ids; named entries are
    // skipped.
    const QStringList pastas = QDir(raiz()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QList<qint64> pids;
    for (const QString &p : pastas) {
        bool ok = false;
        const qint64 pid = p.toLongLong(&ok);
        if (ok)
            pids << pid;
    }
    // The directory listing is in name order ("10" before "9"); the numeric sort orders rows by
    // pid.
    std::sort(pids.begin(), pids.end());
    // Repaints are held off while the table is emptied and refilled, and turned back on after the
    // last row.
    GRD_MEMORIA->setUpdatesEnabled(false);
    GRD_MEMORIA->setRowCount(0);
    qint64 soma = 0;
    for (qint64 pid : std::as_const(pids)) {
        QString nome = QString::fromLocal8Bit(ler(QStringLiteral("%1/%2/comm").arg(raiz()).arg(pid))).trimmed();
        if (nome.isEmpty())
            continue; // the process ended while the list was read
        // Shifting by 10 turns the bytes back into whole kilobytes, rounded down.
        const qint64 kb = GetProcessMemoryUsage(pid) >> 10;
        soma += kb;
        const int row = GRD_MEMORIA->rowCount();
        GRD_MEMORIA->insertRow(row);
        GRD_MEMORIA->setItem(row, 0, numero(pid));
        GRD_MEMORIA->setItem(row, 1, new QTableWidgetItem(nome));
        GRD_MEMORIA->setItem(row, 2, numero(kb));
    }
    // The footer sums only the rows listed, in kilobytes.
    Lbl_TotalMemoria->setText(formataKilobytes(soma));
    GRD_MEMORIA->setUpdatesEnabled(true);
    BuscaMemoriaUsada();
}

void TFrm_InfoSys::Tmr_HoraTimer() { gsDigital->display(Clock::now().toString(QStringLiteral("hh:mm:ss"))); }

QString TFrm_InfoSys::GetMachineName() { return QSysInfo::machineHostName(); }

QString TFrm_InfoSys::fGetUserName()
{
    // The effective user's name from the password database; if it has no entry, the USER
    // environment variable is used instead.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString TFrm_InfoSys::fGetSystemDirectory() { return QStringLiteral("/usr/lib"); }

QString TFrm_InfoSys::fGetTempPath() { return QDir::toNativeSeparators(QDir::tempPath() + QLatin1Char('/')); }

QString TFrm_InfoSys::formataKilobytes(qint64 kb)
{
    // Padding to four digits guarantees a place for the blank: 5 becomes "0005" and then "0 005
    // K", while 1234567 becomes "1234 567 K", with only one blank inserted.
    QString digitos = QString::number(kb).rightJustified(4, QLatin1Char('0'));
    return digitos.insert(digitos.size() - 3, QLatin1Char(' ')) + QStringLiteral(" K");
}
