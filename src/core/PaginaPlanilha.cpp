/*
 * Builds the spreadsheet page: an inner tab holding the Spreadsheet control, above a 40-pixel bar
 * with an info label, the export button and the help picture. PastaTemp hands out one temporary
 * folder per process, and arquivoPlanilha joins it with the file name given at construction.
 * Regenera always deletes the previous worksheet first. It then writes and loads a new one only
 * when asked for the sheet tab with a grid, an active dataset positioned on a row and a non-empty
 * code.
 */
#include "core/PaginaPlanilha.h"
#include "core/Funcoes.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/report/GridExport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Spreadsheet.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

TPaginaPlanilha::TPaginaPlanilha(const QString &plural, const QString &nomePlanilha, const QString &arquivo, QWidget *parent)
    : QWidget(parent), m_arquivo(arquivo)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Pgc_Planilhas = new QTabWidget(this);
    Pgc_Planilhas->setObjectName(QStringLiteral("Pgc_Planilhas"));
    Planilha = new Spreadsheet;
    Planilha->setObjectName(nomePlanilha);
    Pgc_Planilhas->addTab(Planilha, plural);
    layout->addWidget(Pgc_Planilhas, 1);

    Pnl_BtsPlanilha = new QWidget(this);
    Pnl_BtsPlanilha->setObjectName(QStringLiteral("Pnl_BtsPlanilha"));
    Pnl_BtsPlanilha->setFixedHeight(40);
    auto *bar = new QHBoxLayout(Pnl_BtsPlanilha);
    bar->setContentsMargins(6, 4, 6, 4);
    Lbl_InfoPlanilha = new QLabel(Pnl_BtsPlanilha);
    Lbl_InfoPlanilha->setObjectName(QStringLiteral("Lbl_InfoPlanilha"));
    bar->addWidget(Lbl_InfoPlanilha);
    bar->addStretch();
    Btn_ExporPlan = new QPushButton(Pnl_BtsPlanilha);
    Btn_ExporPlan->setObjectName(QStringLiteral("Btn_ExporPlan"));
    Btn_ExporPlan->setToolTip(QStringLiteral("Exportar Grade"));
    Btn_ExporPlan->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
    Btn_ExporPlan->setAutoDefault(false);
    ButtonTag::set(Btn_ExporPlan, ButtonTag::EnabledBrowsing);
    bar->addWidget(Btn_ExporPlan);
    Img_Ajuda = new QLabel(Pnl_BtsPlanilha);
    Img_Ajuda->setObjectName(QStringLiteral("Img_AjudaPlanilha"));
    Img_Ajuda->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(24, 24));
    Img_Ajuda->setToolTip(QStringLiteral("Para formatação e demais opções, Selecione as Celulas e Clique com o Botão Direito"));
    bar->addWidget(Img_Ajuda);
    layout->addWidget(Pnl_BtsPlanilha);
}

QString TPaginaPlanilha::PastaTemp()
{
    // A folder of this run alone: another user (or another copy of the program) never reads or replaces
    // the worksheets written here, and the folder goes with the run.
    static QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/zambrelinora-XXXXXX"));
    // The static is never rebuilt, so a folder that failed once makes every later call throw this
    // same Error.
    if (!pasta.isValid())
        throw Error(QStringLiteral("Não foi possível criar a pasta temporária:\r") + pasta.errorString());
    return pasta.path();
}

QString TPaginaPlanilha::arquivoPlanilha() const { return PastaTemp() + '/' + m_arquivo; }

void TPaginaPlanilha::Regenera(bool abaPlanilha, ListGrid *grade, Dataset *registro, const QString &codigo)
{
    const QString arquivo = arquivoPlanilha();
    // The old file goes first, even when the sheet tab is not the target, so no worksheet from an
    // earlier record is ever loaded later. A file that cannot be removed stops the method before
    // any export.
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        throw Error(QStringLiteral("Não foi possível apagar a planilha anterior \"%1\".").arg(QDir::toNativeSeparators(arquivo)));
    // recNo() < 0 means there is no current row. Each of these cases returns with the file deleted
    // and leaves the control as it was.
    if (!abaPlanilha || !grade || !registro || !registro->isActive() || registro->recNo() < 0 || codigo.isEmpty())
        return;
    GridExport::toXlsx(GridSource(grade->view()), arquivo);
    // The sheet is loaded only when the export produced a file.
    if (QFile::exists(arquivo))
        Planilha->loadFromFile(arquivo);
}
