/*
 * Builds the event screen that an EventKind names in its screenClass string, choosing the matching
 * TFrm_Evento subclass by exact name comparison.
 */
#pragma once
// An event kind's screen as the main window opens it: the kind's own class, on the test's login.
#include "events/Unt_Acampamento.h"
#include "events/Unt_Campanha.h"
#include "events/Unt_EncCasal.h"
#include "events/Unt_EncJovem.h"
#include "events/Unt_Evangelismo.h"
#include "events/Unt_MisSocial.h"
#include "events/Unt_Retiro.h"
#include "events/Unt_Vigilia.h"
#include "events/Unt_Visita.h"

#include <memory>

// Each match constructs a fresh screen, which the caller owns.
inline std::unique_ptr<TFrm_Evento> abreTipo(const EventKind &k)
{
    const QString c = k.screenClass;
    std::unique_ptr<TFrm_Evento> t;
    if (c == QLatin1String("TFrm_Retiro"))
        t = std::make_unique<TFrm_Retiro>();
    else if (c == QLatin1String("TFrm_Vigilia"))
        t = std::make_unique<TFrm_Vigilia>();
    else if (c == QLatin1String("TFrm_Acampamento"))
        t = std::make_unique<TFrm_Acampamento>();
    else if (c == QLatin1String("TFrm_Campanha"))
        t = std::make_unique<TFrm_Campanha>();
    else if (c == QLatin1String("TFrm_EncCasal"))
        t = std::make_unique<TFrm_EncCasal>();
    else if (c == QLatin1String("TFrm_EncJovem"))
        t = std::make_unique<TFrm_EncJovem>();
    else if (c == QLatin1String("TFrm_Visita"))
        t = std::make_unique<TFrm_Visita>();
    else if (c == QLatin1String("TFrm_MisSocial"))
        t = std::make_unique<TFrm_MisSocial>();
    else if (c == QLatin1String("TFrm_Evangelismo"))
        t = std::make_unique<TFrm_Evangelismo>();
    // A name that matches none of the nine classes, including an empty name, leaves t unset, so a
    // null pointer is returned.
    return t;
}
