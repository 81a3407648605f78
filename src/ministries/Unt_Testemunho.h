#pragma once
// The testimony browser: the sermon browser over the testimony tables; a campaign's testimony opens its campaign.
#include "ministries/Cls_Testemunho.h"
#include "ministries/RecordBrowser.h"

class TFrm_Testemunho : public RecordBrowser
{
    Q_OBJECT
public:
    explicit TFrm_Testemunho(QWidget *parent = nullptr);
    void FormCreate();
    TTestemunho *Testemunho() const { return static_cast<TTestemunho *>(dados()); }
};
