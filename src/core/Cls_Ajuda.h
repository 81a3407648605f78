#pragma once
// The notification pop-up: a bottom-right alert with a title, a text and the button "Ouvir Dados", whose
// click goes to the caller's handler (the object itself never speaks). Identifiers 1 to 5 show fixed help
// texts; any other shows the caller's title and text.
#include "platform/ui/AlertWindow.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QObject;

using TOuvir = std::function<void(QObject *Sender, AlertWindow *AAlertWindow, int AButtonIndex)>;

class TAjuda
{
public:
    TAjuda();
    ~TAjuda();
    TAjuda(const TAjuda &) = delete;
    TAjuda &operator=(const TAjuda &) = delete;

    TOuvir OuvirDados() const { return V_Ouvir; }
    void setOuvirDados(TOuvir handler) { V_Ouvir = std::move(handler); }
    QString TituloAjuda() const { return V_TituloAjuda; }
    void setTituloAjuda(const QString &titulo) { V_TituloAjuda = titulo; }
    // Lines separated by a single carriage return.
    QString TextoAjuda() const { return V_TextoAjuda; }
    void setTextoAjuda(const QString &texto) { V_TextoAjuda = texto; }

    // Shows one more pop-up, which stays on screen after the call for its seven seconds or longer while
    // held. Each pop-up keeps the title and text it was shown with.
    AlertWindow *executar(int Identificador);
    // The pop-up of the last executar, while it is on screen.
    AlertWindow *DxAjuda() const { return m_ultimo; }

    static QString tituloFixo(int Identificador);
    static QString textoFixo(int Identificador);
    // The picture of the "Ouvir Dados" button; the login window lends its own.
    static QIcon IconeOuvir;

private:
    TOuvir V_Ouvir;
    QString V_TituloAjuda, V_TextoAjuda;
    QPointer<AlertWindow> m_ultimo;
    // Pop-ups outlive the object; their button stops reaching it once it is gone.
    std::unique_ptr<QObject> m_contexto;
};
