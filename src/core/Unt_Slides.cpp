/*
 * Builds and plays a photo slide show. MontaSlide reopens a query on the photo table of one kind
 * listed in SlideKinds. On its first show, TFrm_Slides reads that query's rows once into the
 * ImageSlider and into a parallel list of owner keys, then closes the query. A four-second timer
 * steps through the pictures. The buttons float over the slider, placed by hand after each resize
 * or screen mode change, and Ir / Localizar moves the opener's list to the owner of the picture on
 * show.
 */
#include "core/Unt_Slides.h"
#include "core/MediaFiles.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ImageSlider.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

void MontaSlide(Dataset *Qry_Foto, int QtdReg, const QStringList &Tabelas)
{
    if (QtdReg < 0 || QtdReg > MaxFotosSlide)
        throw Error(QStringLiteral("Informe um número de fotos de 0 a %1 !!!").arg(MaxFotosSlide));
    // Requires exactly one key: {"membros"} matches "Membros" and selects FOTOSMEMBRO with
    // CDMEMBRO, while a list of two keys matches nothing.
    const SlideKind *kind = nullptr;
    for (const SlideKind &k : SlideKinds)
        if (Tabelas.size() == 1 && Tabelas.first().compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            kind = &k;
    if (!kind)
        throw Error(QStringLiteral("Tipo de slide desconhecido: %1").arg(Tabelas.join(QLatin1Char(','))));
    Qry_Foto->close();
    // The count goes to the engine as a value, never as statement text.
    QString sql = QStringLiteral("SELECT ");
    if (QtdReg != 0)
        sql += QStringLiteral("FIRST(:QTDREG) ");
    // Table and column names come only from SlideKinds, never from the caller's text. With QtdReg
    // 10 and Membros, the text is SELECT FIRST(:QTDREG) CAMINHO, IDENTIFICA, EXTENSAO, CDMEMBRO AS
    // CODIGO, FOTO FROM FOTOSMEMBRO ORDER BY RAND(); with 0, the FIRST part is left out and all
    // rows come.
    sql += QStringLiteral("CAMINHO, IDENTIFICA, EXTENSAO, %1 AS CODIGO, FOTO FROM %2 ORDER BY RAND()")
               .arg(QLatin1String(kind->owner), QLatin1String(kind->table));
    Qry_Foto->setSql(sql);
    // Clears parameters left from an earlier statement, so a count of 0 carries no stale QTDREG.
    Qry_Foto->clearParams();
    if (QtdReg != 0)
        Qry_Foto->setParam(QStringLiteral("QTDREG"), QtdReg);
    Qry_Foto->open();
}

// The window has a title bar only; closing goes through Fechar or Ir / Localizar, and
// keyPressEvent holds back Escape.
TFrm_Slides::TFrm_Slides(Dataset *Qry_Foto, Dataset *Qry_Busca, const QString &chave, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_foto(Qry_Foto),
      m_busca(Qry_Busca), m_chave(chave)
{
    setObjectName(QStringLiteral("Frm_Slides"));
    setModal(true);
    resize(927, 670);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Img_Slider = new ImageSlider(this);
    Img_Slider->setObjectName(QStringLiteral("Img_Slider"));
    Tmr_Slide = new QTimer(this);
    Tmr_Slide->setObjectName(QStringLiteral("Tmr_Slide"));
    Tmr_Slide->setInterval(4000);
    // Only FormActivate starts the timer, and only once pictures were loaded.
    connect(Tmr_Slide, &QTimer::timeout, this, &TFrm_Slides::Tmr_SlideTimer);

    Btn_IrRegistro = new QPushButton(this);
    Btn_IrRegistro->setObjectName(QStringLiteral("Btn_IrRegistro"));
    Btn_IrRegistro->setToolTip(QStringLiteral("Ir / Localizar esse Registro"));
    Btn_IrRegistro->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    Btn_TelaInt = new QPushButton(this);
    Btn_TelaInt->setObjectName(QStringLiteral("Btn_TelaInt"));
    Btn_TelaInt->setToolTip(QStringLiteral("Exibir Tela Inteira / Esc para Sair"));
    Btn_TelaInt->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    Btn_Fechar = new QPushButton(this);
    Btn_Fechar->setObjectName(QStringLiteral("Btn_Fechar"));
    Btn_Fechar->setFlat(true);
    Btn_Fechar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton *b : {Btn_IrRegistro, Btn_TelaInt, Btn_Fechar}) {
        // Not auto-default, so Enter pressed in the window does not click one of them.
        b->setAutoDefault(false);
        b->setFixedSize(32, 32);
    }
    connect(Btn_IrRegistro, &QPushButton::clicked, this, &TFrm_Slides::Btn_IrRegistroClick);
    connect(Btn_TelaInt, &QPushButton::clicked, this, &TFrm_Slides::Btn_TelaIntClick);
    connect(Btn_Fechar, &QPushButton::clicked, this, &TFrm_Slides::Btn_FecharClick);
    placeButtons();
}

void TFrm_Slides::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFrm_Slides::FormActivate()
{
    // Guarded because showEvent runs each time the window is shown, including after
    // Btn_TelaIntClick and Escape change the window flags.
    if (m_ativado)
        return;
    m_ativado = true;
    Img_Slider->beginUpdate();
    Img_Slider->clear();
    Codigos.clear();
    I = 0;
    if (m_foto && m_foto->isActive()) {
        const QString pasta = MediaFiles::pasta(m_foto->connection(), QStringLiteral("Fotos"));
        for (m_foto->first(); !m_foto->eof(); m_foto->next()) {
            QPixmap pm;
            const QByteArray stored = m_foto->fieldByName(QStringLiteral("FOTO")).asBytes();
            // A picture stored in the row wins; only an empty FOTO falls back to the file named by
            // IDENTIFICA and EXTENSAO in the media folder.
            if (!stored.isEmpty()) {
                pm.loadFromData(stored);
            } else {
                const QString arquivo = MediaFiles::arquivo(pasta, m_foto->fieldByName(QStringLiteral("IDENTIFICA")).asString(),
                                                            m_foto->fieldByName(QStringLiteral("EXTENSAO")).asString());
                if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
                    continue;
                pm.load(arquivo);
            }
            // A picture that cannot be read is left out like a missing one.
            if (pm.isNull())
                continue;
            Img_Slider->add(pm);
            Codigos.append(m_foto->fieldByName(QStringLiteral("CODIGO")).asString());
            ++I;
        }
        // The rows are read once; the query is closed after the loop.
        m_foto->close();
    }
    Img_Slider->endUpdate();
    if (I > 0)
        Tmr_Slide->start();
}

void TFrm_Slides::Tmr_SlideTimer()
{
    if (I == 0)
        return;
    const int at = Img_Slider->currentIndex();
    // Advances one picture and wraps: with 3 pictures, index 2 goes to 0.
    Img_Slider->setCurrentIndex(I == at + 1 ? 0 : at + 1);
}

void TFrm_Slides::Btn_IrRegistroClick()
{
    // With no picture there is no record to go to: the window just closes.
    const int at = Img_Slider->currentIndex();
    // Locates only when the index has a key and the opener's list is open and not being edited;
    // either way, the window closes.
    if (at >= 0 && at < Codigos.size() && m_busca && m_busca->isActive() && !m_busca->isEditing())
        m_busca->locate(m_chave, Codigos[at]);
    close();
}

void TFrm_Slides::Btn_TelaIntClick()
{
    m_telaInteira = true;
    // Changing the flags hides a shown window, so showMaximized shows it again, and FormActivate's
    // guard keeps that from reloading the pictures.
    setWindowFlag(Qt::FramelessWindowHint, true);
    showMaximized();
    Btn_TelaInt->hide();
    placeButtons();
}

void TFrm_Slides::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_telaInteira) {
            m_telaInteira = false;
            setWindowFlag(Qt::FramelessWindowHint, false);
            showNormal();
            // Back to the size set in the constructor.
            resize(927, 670);
            Btn_TelaInt->show();
            placeButtons();
        }
        event->accept();
        return; // Escape never closes the show
    }
    QDialog::keyPressEvent(event);
}

void TFrm_Slides::Btn_FecharClick() { close(); }

void TFrm_Slides::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The slider fills the window, and the buttons are then placed again over it.
    Img_Slider->setGeometry(rect());
    placeButtons();
}

void TFrm_Slides::placeButtons()
{
    const int y = height() - 42;
    Btn_Fechar->move(width() - 42, y);
    Btn_TelaInt->move(width() - 80, y);
    // Buttons sit 42 pixels above the bottom, 38 apart from the right. In full screen, Ir /
    // Localizar moves to the top, since the full-screen button is hidden.
    Btn_IrRegistro->move(width() - 118, m_telaInteira ? 10 : y);
    for (QPushButton *b : {Btn_IrRegistro, Btn_TelaInt, Btn_Fechar})
        b->raise();
}
