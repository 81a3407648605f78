#pragma once
// The date and time window: today's date in words, a month calendar and an analogue clock that shows the
// time at UTC minus three hours whatever the computer's time zone, moved by a one-second timer.
#include <QDialog>
#include <QWidget>
#include <array>

class QCalendarWidget;
class QLabel;
class QTimer;

// The analogue clock gauge: scale 0 the dial, 1 seconds (0 to 60), 2 hours (0 to 12), 3 minutes (0 to 60).
class AnalogClock : public QWidget
{
    Q_OBJECT
public:
    explicit AnalogClock(QWidget *parent = nullptr);
    double scaleValue(int index) const { return m_values.at(index); }
    void setScaleValue(int index, double value) { m_values.at(index) = value; }
    void beginUpdate() { ++m_updating; }
    void endUpdate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<double, 4> m_values{0, 0, 10, 10};
    int m_updating = 0;
};

struct TTimeInfo
{
    quint16 Hour = 0, Minute = 0, Second = 0;
};

class TFrm_DtHora : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_DtHora(QWidget *parent = nullptr);

    QLabel *Lbl_DtExt;
    QCalendarWidget *Calendario;
    AnalogClock *Relogio;
    QTimer *Tmr_Hora;

    // "terça-feira, 15  de  dezembro  de  2026" in the language of the regional settings.
    static QString DataPorExtenso(const QDate &data);
    // The current UTC time shifted by the offset in whole hours, the hour on a 12-hour dial (0 to 11).
    static TTimeInfo GetTimeInfo(int Offset);
    static void UpdateClock(AnalogClock *Gauge, const TTimeInfo &Time);
    void Tmr_HoraTimer();

private:
    void FormCreate();
};
