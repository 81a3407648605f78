/*
 * Shows an analogue clock beside a calendar and a long-form date, and moves it from a one-second
 * timer. Each tick reads UTC, shifts it three hours back, and writes hour, minute and second into
 * the gauge's slots between beginUpdate and endUpdate, so it repaints once. The date label and
 * calendar are set only when the dialog is built.
 */
#include "admin/Unt_DtHora.h"
#include "platform/os/Clock.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

AnalogClock::AnalogClock(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Relogio"));
    setMinimumSize(320, 320);
}

void AnalogClock::endUpdate()
{
    // Calls nest, and only the outermost endUpdate repaints. An unmatched extra call is clamped to
    // zero and also repaints.
    if (--m_updating <= 0) {
        m_updating = 0;
        update();
    }
}

void AnalogClock::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    // Drawing uses a 200-unit square centred on the widget, so the dial of radius 96 fits the
    // shorter side.
    p.scale(side / 200.0, side / 200.0);
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 96, 96);
    // 13 major ticks over 0 to 12, clockwise from the top: the first and the last meet at 12.
    for (int i = 0; i <= 12; ++i) {
        p.save();
        p.rotate(i * 30.0);
        p.drawLine(QPointF(0, -88), QPointF(0, -96));
        p.restore();
    }
    // A hand is a fraction of a full clockwise turn from 12, drawn from 8 units behind the centre
    // out to its length. An hour value of 2.5 gives 75 degrees.
    const auto needle = [&](double fraction, double length, double width, const QColor &colour) {
        p.save();
        p.rotate(fraction * 360.0);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 8), QPointF(0, -length));
        p.restore();
    };
    // Until the first tick, one second after opening, the slots keep their start values and the
    // clock reads 10:10:00.
    needle(m_values[2] / 12.0, 96 * 0.62, 6, Qt::black);
    needle(m_values[3] / 60.0, 96 * 0.90, 4, Qt::black);
    needle(m_values[1] / 60.0, 90, 1.5, Qt::red);
}

TFrm_DtHora::TFrm_DtHora(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_DtHora"));
    setWindowTitle(QStringLiteral(".:: Data e Hora ::."));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(881, 439);

    auto *root = new QVBoxLayout(this);
    Lbl_DtExt = new QLabel(this);
    Lbl_DtExt->setObjectName(QStringLiteral("Lbl_DtExt"));
    Lbl_DtExt->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(21);
    Lbl_DtExt->setFont(f);
    Lbl_DtExt->setStyleSheet(QStringLiteral("color: navy;"));
    root->addWidget(Lbl_DtExt);

    auto *linha = new QHBoxLayout;
    auto *grupo = new QGroupBox(this);
    grupo->setStyleSheet(QStringLiteral("QGroupBox { border: 3px solid palette(highlight); }"));
    auto *grupoLayout = new QVBoxLayout(grupo);
    Calendario = new QCalendarWidget(grupo);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    grupoLayout->addWidget(Calendario);
    linha->addWidget(grupo, 1);
    Relogio = new AnalogClock(this);
    linha->addWidget(Relogio, 1);
    root->addLayout(linha, 1);

    Tmr_Hora = new QTimer(this);
    Tmr_Hora->setObjectName(QStringLiteral("Tmr_Hora"));
    Tmr_Hora->setInterval(1000);
    connect(Tmr_Hora, &QTimer::timeout, this, &TFrm_DtHora::Tmr_HoraTimer);
    FormCreate();
}

void TFrm_DtHora::FormCreate()
{
    Lbl_DtExt->setText(DataPorExtenso(Clock::today()));
    Calendario->setSelectedDate(Clock::today());
    Tmr_Hora->start();
}

QString TFrm_DtHora::DataPorExtenso(const QDate &data)
{
    return QLocale().toString(data, QStringLiteral("dddd', 'dd'  de  'MMMM'  de  'yyyy"));
}

TTimeInfo TFrm_DtHora::GetTimeInfo(int Offset)
{
    const QTime utc = Clock::now().toUTC().time();
    TTimeInfo t;
    // The double modulo keeps negative sums on the dial. UTC hour 1 with offset -3 gives -2, then
    // 10; UTC 15 gives 12, then 0.
    t.Hour = quint16(((utc.hour() + Offset) % 12 + 12) % 12);
    t.Minute = quint16(utc.minute());
    t.Second = quint16(utc.second());
    return t;
}

void TFrm_DtHora::UpdateClock(AnalogClock *Gauge, const TTimeInfo &Time)
{
    Gauge->beginUpdate();
    Gauge->setScaleValue(3, Time.Minute);
    // Only the hour hand moves between whole values: 10:30 sets 10.5, which puts the hand at 315
    // degrees. Minutes and seconds move in whole steps.
    Gauge->setScaleValue(2, Time.Hour + Time.Minute / 60.0);
    Gauge->setScaleValue(1, Time.Second);
    Gauge->endUpdate();
}

void TFrm_DtHora::Tmr_HoraTimer() { UpdateClock(Relogio, GetTimeInfo(-3)); }
