#pragma once
// The sermon browser: every sermon of the services and of the events' copies, one tab per origin.
#include "ministries/Cls_Pregacao.h"
#include "ministries/RecordBrowser.h"

class TFrm_Pregacao : public RecordBrowser
{
    Q_OBJECT
public:
    explicit TFrm_Pregacao(QWidget *parent = nullptr);
    void FormCreate();
    TPregacao *Pregacao() const { return static_cast<TPregacao *>(dados()); }
};
