#pragma once
// The print protocol of the ministry registers whose reports print the screen's live list.
class BandReport;
class RecordScreen;

// Nothing for an empty list; otherwise the report's Db_Master is the screen's list as its grid filters it,
// shown in the report preview.
void ImprimirLista(RecordScreen &tela, BandReport &relatorio);
