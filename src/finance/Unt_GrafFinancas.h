#pragma once
// The six money chart screens: tithes, offerings, donations, fund-raising, payable titles and expenses,
// each the chart screen on its own table's monthly sums (entry date, or generation date for titles and
// expenses) with its report module's chart pages. A kind is only its description.
#include "finance/Unt_Grafico.h"

class TFrm_GrafDizimo : public TFrm_Grafico
{
    Q_OBJECT
public:
    explicit TFrm_GrafDizimo(QWidget *parent = nullptr) : TFrm_Grafico(Descricao(), parent) {}
    static const DescricaoGrafico &Descricao();
};

class TFrm_GrafOferta : public TFrm_Grafico
{
    Q_OBJECT
public:
    explicit TFrm_GrafOferta(QWidget *parent = nullptr) : TFrm_Grafico(Descricao(), parent) {}
    static const DescricaoGrafico &Descricao();
};

class TFrm_GrafDoacao : public TFrm_Grafico
{
    Q_OBJECT
public:
    explicit TFrm_GrafDoacao(QWidget *parent = nullptr) : TFrm_Grafico(Descricao(), parent) {}
    static const DescricaoGrafico &Descricao();
};

class TFrm_GrafArrecadacao : public TFrm_Grafico
{
    Q_OBJECT
public:
    explicit TFrm_GrafArrecadacao(QWidget *parent = nullptr) : TFrm_Grafico(Descricao(), parent) {}
    static const DescricaoGrafico &Descricao();
};

class TFrm_GrafTitulo : public TFrm_Grafico
{
    Q_OBJECT
public:
    explicit TFrm_GrafTitulo(QWidget *parent = nullptr) : TFrm_Grafico(Descricao(), parent) {}
    static const DescricaoGrafico &Descricao();
};

class TFrm_GrafGasto : public TFrm_Grafico
{
    Q_OBJECT
public:
    explicit TFrm_GrafGasto(QWidget *parent = nullptr) : TFrm_Grafico(Descricao(), parent) {}
    static const DescricaoGrafico &Descricao();
};
