#pragma once
// The computer information window: computer and user names, folders, processor, memory in use, a digital
// clock and the running processes with their memory, refreshed every five seconds; read from /proc.
#include <QDialog>
#include <QList>

class QLabel;
class QLCDNumber;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

class TFrm_InfoSys : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_InfoSys(QWidget *parent = nullptr);

    // Where the kernel's process and hardware files are read (tests point it at a folder of their own).
    static void setProcRoot(const QString &root);
    static QString procRoot();

    QLabel *lbComputerName, *Lbl_UsuName, *Lbl_WinDir, *Lbl_SysDirec, *Lbl_Temppat, *lbProcessorInfo;
    QProgressBar *pbMemoryUsage;
    QLCDNumber *gsDigital;
    QTableWidget *GRD_MEMORIA;
    QLabel *Lbl_TotalMemoria; // the footer: the sum of the list's working sets
    QTimer *tmRefesh, *Tmr_Hora;
    QPushButton *Btn_Sair;

    void BuscaSysInfo();
    void BuscaMemoriaUsada();
    void tmRefeshTimer();
    void Tmr_HoraTimer();
    void Btn_SairClick() { close(); }

    // Working set of a process in bytes; 0 when it cannot be read.
    static qint64 GetProcessMemoryUsage(qint64 pid);
    static QString GetMachineName();
    static QString fGetUserName();
    static QString fGetSystemDirectory();
    static QString fGetTempPath();
    // "0 000 K": at least four digits, a blank before the last three.
    static QString formataKilobytes(qint64 kb);

private:
    void FormCreate();
};
