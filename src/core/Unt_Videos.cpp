/*
 * Builds and runs the video player dialog. The constructor lays out the player's widget with two
 * hidden lists and a small button bar, and place() stacks the lists and the bar over the video on
 * every resize. On the first show, FormActivate fills both lists in step from the rows whose files
 * exist, then plays the chosen row through Lbx_ListaDblClick. Lbx_Lista holds the titles and
 * Lbx_Video the paths at the same positions, so a title picked in one list selects its path in the
 * other, and Id follows the position being played. A button enters full screen and Escape leaves
 * it; closing or destroying the dialog stops playback.
 */
#include "core/Unt_Videos.h"
#include "core/Funcoes.h"
#include "core/MediaFiles.h"
#include "platform/db/Dataset.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

TFrm_Videos::TFrm_Videos(QList<VideoRow> rows, int id, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint), Id(id),
      m_rows(std::move(rows)), m_player(MediaPlayer::create())
{
    setObjectName(QStringLiteral("Frm_Videos"));
    setModal(true);
    resize(735, 577);
    m_video = m_player->widget(this);
    // Any playback failure the player reports is shown as a warning with the player's own text.
    m_player->onFailure([](const QString &texto) { Dialogs::warning(QStringLiteral(" Vídeo não Reproduzido."), texto); });

    Lbx_Lista = new QListWidget(this);
    Lbx_Lista->setObjectName(QStringLiteral("Lbx_Lista"));
    Lbx_Lista->setToolTip(QStringLiteral("2 Cliques no Item para Player"));
    Lbx_Lista->setFixedSize(225, 329);
    Lbx_Lista->setStyleSheet(QStringLiteral(
        "QListWidget { background: #fff8dc; color: blue; font: bold 10pt Arial; border: 3px solid red; }"));
    // Starts hidden; Btn_PainelClick shows and hides it.
    Lbx_Lista->hide();
    Lbx_Video = new QListWidget(this);
    Lbx_Video->setObjectName(QStringLiteral("Lbx_Video"));
    // Never shown: it only holds the file path for each title, at the same position in Lbx_Lista.
    Lbx_Video->hide();

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Pnl_Botoes"));
    auto *bar = new QHBoxLayout(m_panel);
    bar->setContentsMargins(2, 2, 2, 2);
    Img_Info = new QLabel(m_panel);
    Img_Info->setObjectName(QStringLiteral("Img_Info"));
    Img_Info->setToolTip(QStringLiteral("Ajuste o Video clicando nas bordas e arrastando"));
    Img_Info->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(20, 20));
    Btn_Painel = new QPushButton(m_panel);
    Btn_Painel->setObjectName(QStringLiteral("Btn_Painel"));
    Btn_Painel->setToolTip(QStringLiteral("Exibir/Ocultar Painel"));
    ButtonTag::set(Btn_Painel, ButtonTag::EnabledBrowsing);
    Btn_Painel->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    Btn_TelaInt = new QPushButton(m_panel);
    Btn_TelaInt->setObjectName(QStringLiteral("Btn_TelaInt"));
    Btn_TelaInt->setToolTip(QStringLiteral("Tela Inteira / 2x Esc para Sair"));
    Btn_TelaInt->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    // Neither button becomes the dialog's default, so pressing Enter does not click them.
    for (QPushButton *b : {Btn_Painel, Btn_TelaInt})
        b->setAutoDefault(false);
    bar->addWidget(Img_Info);
    bar->addWidget(Btn_Painel);
    bar->addWidget(Btn_TelaInt);
    // Gives the panel its size from the layout now, because place() positions it from
    // m_panel->width() and height().
    m_panel->adjustSize();

    // Selecting a title moves the path list to the same row without playing it; only a
    // double-click plays.
    connect(Lbx_Lista, &QListWidget::currentRowChanged, this, &TFrm_Videos::Lbx_ListaClick);
    connect(Lbx_Lista, &QListWidget::itemDoubleClicked, this, &TFrm_Videos::Lbx_ListaDblClick);
    connect(Btn_Painel, &QPushButton::clicked, this, &TFrm_Videos::Btn_PainelClick);
    connect(Btn_TelaInt, &QPushButton::clicked, this, &TFrm_Videos::Btn_TelaIntClick);
    // Positions the overlays once here, since the first resize event may come later.
    place();
}

TFrm_Videos::~TFrm_Videos()
{
    // Playback is stopped before the player is released with the dialog.
    if (m_player)
        m_player->stop();
}

QList<VideoRow> TFrm_Videos::linhasDe(Dataset *q, const QString &pasta)
{
    QList<VideoRow> rows;
    // A null or closed query gives an empty list, and the player then shows nothing.
    if (!q || !q->isActive())
        return rows;
    // Walking the rows moves the cursor, so the current record is saved first and put back at the
    // end.
    const int at = q->recNo();
    for (q->first(); !q->eof(); q->next())
        rows.append({q->fieldByName(QStringLiteral("TITULO")).asString(),
                     MediaFiles::arquivo(pasta, q->fieldByName(QStringLiteral("IDENTIFICA")).asString(),
                                         q->fieldByName(QStringLiteral("EXTENSAO")).asString())});
    // Only a real position is restored; a negative record number means there was no current row.
    if (at >= 0)
        q->setRecNo(at);
    return rows;
}

void TFrm_Videos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormActivate guards itself with m_ativado, so a later show (after leaving full screen, for
    // instance) does not fill the lists twice.
    FormActivate();
}

void TFrm_Videos::FormActivate()
{
    if (m_ativado)
        return;
    m_ativado = true;
    QList<int> origem; // the opener's position of each listed video
    for (int i = 0; i < m_rows.size(); ++i) {
        const VideoRow &r = m_rows[i];
        // A missing file gets its own warning and is left out of both lists.
        if (!QFileInfo(r.arquivo).isFile()) {
            Dialogs::warning(QStringLiteral(" Vídeo não Localizado."),
                             QStringLiteral("Não foi possível localizar o Vídeo. \rVerifique se o Vídeo não foi Apagado ou "
                                            "Removido. \rCaminho e Nome do Vídeo: \r")
                                 + r.arquivo);
            continue;
        }
        Lbx_Lista->addItem(r.titulo);
        Lbx_Video->addItem(r.arquivo);
        // origem maps each list position back to the row's index in m_rows.
        origem.append(i);
    }
    if (origem.isEmpty())
        return; // nothing to play: every file is missing
    // The chosen video, wherever the missing ones before it left it; when it is missing itself, the next
    // one listed, else the last.
    int escolhido = int(origem.size()) - 1;
    // Example: five rows, Id 2, row 1 missing: origem is [0,2,3,4], the first entry >= 2 is at
    // position 1, so row 2 plays. With row 2 also missing, origem is [0,3,4] and row 3 plays. With
    // Id beyond every entry, the last entry is kept.
    for (int pos = 0; pos < origem.size(); ++pos)
        if (origem[pos] >= Id) {
            escolhido = pos;
            break;
        }
    Lbx_Lista->setCurrentRow(escolhido);
    // Playing goes through the double-click handler, so Id is updated the same way as when the
    // user double-clicks.
    Lbx_ListaDblClick();
}

void TFrm_Videos::Lbx_ListaClick() { Lbx_Video->setCurrentRow(Lbx_Lista->currentRow()); }

void TFrm_Videos::Lbx_ListaDblClick()
{
    Lbx_Video->setCurrentRow(Lbx_Lista->currentRow());
    // currentRow() is -1 when nothing is selected, so Id falls back to 0; on an empty list item(0)
    // is null and nothing plays.
    Id = qMax(0, Lbx_Video->currentRow());
    if (QListWidgetItem *item = Lbx_Video->item(Id))
        m_player->play(item->text());
}

void TFrm_Videos::Btn_PainelClick()
{
    // Toggles the title list's visibility, then re-places the overlays.
    Lbx_Lista->setVisible(Lbx_Lista->isHidden());
    place();
}

void TFrm_Videos::Btn_TelaIntClick()
{
    // Recorded so that Escape knows whether the window has to go back to normal.
    m_telaInteira = true;
    // By the window's state, never its flags: a change of flags hides the window, and a hidden modal window is
    // closed.
    showFullScreen();
    m_player->setFullScreen(true);
}

void TFrm_Videos::keyPressEvent(QKeyEvent *event)
{
    // Escape is always consumed here, so it never reaches QDialog's default handling, which would
    // reject the dialog. It returns the window to normal when full screen was entered by the
    // button, and always turns off the player's own full screen.
    if (event->key() == Qt::Key_Escape) {
        if (m_telaInteira) {
            m_telaInteira = false;
            showNormal();
        }
        m_player->setFullScreen(false);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrm_Videos::closeEvent(QCloseEvent *event)
{
    // Stops playback before the dialog closes.
    m_player->stop();
    QDialog::closeEvent(event);
}

void TFrm_Videos::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    place();
}

void TFrm_Videos::place()
{
    // While the video is embedded, it fills the whole dialog and the lists and bar sit on top of
    // it.
    if (m_video && !m_video->isWindow()) // full screen it is a window of its own
        m_video->setGeometry(rect());
    // The title list is placed at the top-right corner and the button bar at the bottom-right,
    // each 4 pixels in from the edges.
    Lbx_Lista->move(width() - Lbx_Lista->width() - 4, 4);
    m_panel->move(width() - m_panel->width() - 4, height() - m_panel->height() - 4);
    // Raised so that they stay above the video widget, which was created first.
    Lbx_Lista->raise();
    m_panel->raise();
}
