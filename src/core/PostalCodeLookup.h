#pragma once
// The postal-code lookup handlers of an address screen: "Buscar pelo cep" pops up "Buscar na Internet", which
// asks the code in a plain input box and writes the address the web service answers (TEndereco) into the
// screen's target row. A screen states only its target: the dataset and its street, district, city, state
// and code columns (ENDERECO, BAIRRO, CIDADE, ESTADO, CEP of an event's place; F_ENDERECO ... of a member).
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Dataset;
class QAction;
class QMenu;
class QWidget;

struct PostalCodeTarget
{
    std::function<Dataset *()> dataset; // the row being inserted or edited
    QString street = QStringLiteral("ENDERECO");
    QString district = QStringLiteral("BAIRRO");
    QString city = QStringLiteral("CIDADE");
    QString state = QStringLiteral("ESTADO");
    QString code = QStringLiteral("CEP");

    // The member register's main address columns.
    static PostalCodeTarget prefixed(std::function<Dataset *()> dataset, const QString &prefix);
};

class PostalCodeLookup : public QObject
{
    Q_OBJECT
public:
    PostalCodeLookup(QWidget *screen, PostalCodeTarget target);

    QMenu *Pmn_Cep;
    QAction *PmnBNet;
    // The code last typed in the prompt, offered again the next time (empty when the screen opens).
    QString NumeroCep;

    // Pops Pmn_Cep up at the mouse pointer.
    void Btn_CepClick();
    // The web postal-code lookup: prompt, checks, TEndereco, the five columns. Nothing is written unless
    // the service answered an address; a lookup error raises to the caller.
    void PmnBNetClick();

private:
    QPointer<QWidget> m_screen;
    PostalCodeTarget m_target;
};
