#pragma once
// The quick viewer: six panels of photos stored in the database (members, services, retreats, couples' and youth
// encounters, campaigns), each turning every five seconds through its random selection; a click on a picture opens
// that record's screen read-only.
#include "ministries/Cls_Visualizar.h"

#include <QDialog>
#include <QLabel>
#include <array>
#include <memory>

class ClockTimer;
class QPushButton;

// A picture that keeps its proportions inside its box and answers a click.
class ViewerPicture : public QLabel
{
    Q_OBJECT
public:
    explicit ViewerPicture(QWidget *parent = nullptr);
    void setPicture(const QByteArray &data);
    bool hasPicture() const { return !m_image.isNull(); }
    const QImage &image() const { return m_image; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};

class TFrm_Visualizar : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Visualizar(QWidget *parent = nullptr);
    ~TFrm_Visualizar() override;

    void FormCreate();

    struct Panel
    {
        QList<ViewerRow> rows;
        int pos = -1;
        bool eof = false;
        QString codigo; // CodMembro, CodCulto...: the key of the row shown
        ViewerPicture *picture = nullptr;
        ViewerPicture *face = nullptr; // members only
        QLabel *title = nullptr;
        QList<QLabel *> texts;
        ClockTimer *timer = nullptr;
    };

    TVisualizar *Visualizar() const { return m_dados.get(); }
    const Panel &panel(int i) const { return m_panels.at(i); }
    // The row a panel shows (its position in the selection), -1 when it has none.
    int shownRow(int i) const { return m_panels.at(i).rows.isEmpty() ? -1 : m_panels.at(i).pos; }
    void tick(int i);
    void click(int i);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void buildPanel(int i, QWidget *parent, const QRect &box);
    void dataChange(int i);

    std::unique_ptr<TVisualizar> m_dados;
    std::array<Panel, TVisualizar::Paineis> m_panels;
    QWidget *m_canvas = nullptr;
};
