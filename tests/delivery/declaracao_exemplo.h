#pragma once

// A small declaration that uses every kind of sheet record: registration rows, a plain debt
// with one credit of each kind of a debt, a CIDE debt of an establishment with a deduction,
// a RET debt of an incorporation, an IRPJ debt in three quotas with a credit on each quota,
// and a type-2 debt that the file must leave out.  Amounts are in ten-thousandths.

#include "store/banco.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QtTest>
#include <initializer_list>
#include <utility>

namespace exemplo {

using Colunas = std::initializer_list<std::pair<const char*, QVariant>>;

// Inserts a row by column names and returns its key.
inline int Insere(const char* tabela, Colunas colunas) {
    QStringList nomes;
    QStringList marcas;
    for (const auto& [nome, valor] : colunas) {
        nomes << QStringLiteral("\"%1\"").arg(QString::fromUtf8(nome));
        marcas << QStringLiteral("?");
    }
    QSqlQuery consulta(Banco());
    consulta.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QLatin1String(tabela), nomes.join(QLatin1Char(',')),
                              marcas.join(QLatin1Char(','))));
    for (const auto& [nome, valor] : colunas)
        consulta.addBindValue(valor);
    if (!consulta.exec())
        qWarning() << tabela << consulta.lastError().text();
    return consulta.lastInsertId().toInt();
}

inline qlonglong Reais(double reais) {
    return qRound64(reais * 10000);
}

inline const QString Cnpj = QStringLiteral("11222333000181");
inline const QString Estabelecimento = QStringLiteral("000262"); // 11.222.333/0002-62
inline const QString Incorporacao = QStringLiteral("11444777000161");

inline int CriaDeclaracao(Colunas extras = {}) {
    const int id = Insere("DECLARACAO", {{"Nu_CNPJ", Cnpj},
                                         {"In_sofg", "200901"},
                                         {"In_Situacao_Especial", "0"},
                                         {"Da_Evento", "00000000"},
                                         {"Da_Periodo_Inicial", "0101"},
                                         {"Da_Periodo_Final", "3006"},
                                         {"In_Forma_Tributacao_T1", "1"},
                                         {"In_Forma_Tributacao_T2", "1"},
                                         {"In_Qualificacao", "08"},
                                         {"In_Balanco_Suspensao", 1},
                                         {"In_BS_Mes2", 1},
                                         {"In_RET_Afetacao", 1},
                                         {"No_Nome_Empresarial", "Indústria São João Ltda"},
                                         {"Co_Natureza_Juridica", "2062"},
                                         {"No_Logradouro", "Rua das Acácias"},
                                         {"Nu_Numero", "120"},
                                         {"No_Complemento", "Sala 3"},
                                         {"No_Bairro", "Centro"},
                                         {"No_Municipio", "São Paulo"},
                                         {"Co_UF_Logradouro", "SP"},
                                         {"Nu_CEP_UF_Logradouro", "01001000"},
                                         {"Nu_DDD_Logradouro", "11"},
                                         {"Nu_Telefone", "32223333"},
                                         {"No_Email", "contato@saojoao.com.br"}});
    QSqlQuery consulta(Banco());
    for (const auto& [nome, valor] : extras) {
        consulta.prepare(QStringLiteral("UPDATE DECLARACAO SET \"%1\" = ? WHERE id_declaracao = ?")
                             .arg(QString::fromUtf8(nome)));
        consulta.addBindValue(valor);
        consulta.addBindValue(id);
        consulta.exec();
    }
    Insere("REPRESENTANTE_RESPONSAVEL",
           {{"id_declaracao", id},
            {"No_Representante", "José Antônio Nóbrega"},
            {"Nu_CPF_Representante", "12345678909"},
            {"Nu_DDD_Telefone_Representante", "11"},
            {"Nu_Telefone_Representante", "987654321"},
            {"Nu_Ramal_Representante", "12"},
            {"No_Email_Representante", "jose.antonio.nobrega.representante@saojoao.com.br"},
            {"No_Responsavel", "Maria da Conceição"},
            {"Nu_CPF_Responsavel", "98765432100"},
            {"Nu_CRC_Responsavel", "SP123456/O-5"},
            {"Co_UF_CRC_Responsavel", "SP"},
            {"No_Logradouro_Representante", "Rua Sete"}});
    return id;
}

struct Debitos {
    int simples = 0, cide = 0, ret = 0, quotas = 0;
    int quota[3] = {};
};

inline Debitos CriaDebitos(int id) {
    Debitos d;
    // IRPJ monthly estimate of March, one credit of each kind of a debt.
    d.simples = Insere("DEBITO", {{"id_declaracao", id},
                                  {"In_Tipo", "1"},
                                  {"In_Grupo_Tributo", "01"},
                                  {"Co_Receita", "023101"},
                                  {"In_Periodicidade", "M"},
                                  {"In_Ano_Apuracao", "2009"},
                                  {"In_Mes_Apuracao", "03"},
                                  {"In_Dia_Apuracao", "00"},
                                  {"Va_Debito", Reais(6000)},
                                  {"Va_Pagamentos_DARF", Reais(1000)},
                                  {"Va_Compensacao_Com_Darf", Reais(200)},
                                  {"Va_Compensacao_Sem_Darf", Reais(300)},
                                  {"Va_Exigibilidade_Suspensa", Reais(400)},
                                  {"VA_Parcelamento_Formalizado", Reais(500)},
                                  {"No_Pa", "Março / 2009"}});
    Insere("PAGAMENTO_COM_DARF", {{"id_debito", d.simples},
                                  {"In_Seq_Reg", 1},
                                  {"Da_Periodo_Apuracao", "31032009"},
                                  {"Nu_CNPJ_DARF", Cnpj},
                                  {"Co_Receita", "0231"},
                                  {"Da_Vencimento", "30042009"},
                                  {"Va_Principal", Reais(1000)},
                                  {"Va_Multa", Reais(20)},
                                  {"Va_Juros", Reais(5.5)},
                                  {"Va_Total_DARF", Reais(1025.5)},
                                  {"Va_Pago_Debito", Reais(1000)},
                                  {"PA_Invertido", "20090331"},
                                  {"DV_Invertida", "20090430"}});
    Insere("COMPENSACAO_COM_DARF", {{"id_debito", d.simples},
                                    {"In_Seq_Reg", 1},
                                    {"In_Tipo_processo", "3"},
                                    {"Va_Compensado_Debito", Reais(200)},
                                    {"Nu_Processo", "123456789012345678901234"},
                                    {"Da_Periodo_Apuracao", "31122008"},
                                    {"Nu_CPF_CNPJ_DARF", Cnpj},
                                    {"Co_Receita", "2362"},
                                    {"Da_Vencimento", "30012009"},
                                    {"Va_Principal", Reais(250)},
                                    {"Va_Total_DARF", Reais(250)}});
    Insere("COMPENSACAO_SEM_DARF", {{"id_debito", d.simples},
                                    {"In_Seq_Reg", 1},
                                    {"In_Origem_Credito", "02"},
                                    {"In_Origem_Credito_Ordem", "02"},
                                    {"Va_Compensado_Debito", Reais(300)},
                                    {"In_Tipo_processo", "1"},
                                    {"Nu_Processo", "10880123456200811"}});
    Insere("SUSPENSAO", {{"id_debito", d.simples},
                         {"In_Seq_Reg", 1},
                         {"Va_Suspenso_Debito", Reais(400)},
                         {"In_Motivo_Suspensao", "1"},
                         {"In_Motivo_Suspensao_Ordem", "01"},
                         {"In_Tipo_Suspensao", "0"},
                         {"Nu_Processo", "200961000012345"},
                         {"Nu_Vara", "12"},
                         {"No_Municipio", "São Paulo"},
                         {"Co_UF", "SP"}});
    Insere("PARCELAMENTO_FORMALIZADO", {{"id_debito", d.simples},
                                        {"In_Seq_Reg", 1},
                                        {"Nu_Processo", "10880987654200911"},
                                        {"Va_Parcelado_Debito", Reais(500)}});

    // CIDE of an establishment, with a deduction.
    d.cide = Insere("DEBITO", {{"id_declaracao", id},
                               {"In_Tipo", "1"},
                               {"In_Grupo_Tributo", "09"},
                               {"Co_Receita", "874101"},
                               {"In_Periodicidade", "M"},
                               {"In_Ano_Apuracao", "2009"},
                               {"In_Mes_Apuracao", "02"},
                               {"In_Dia_Apuracao", "00"},
                               {"Nu_CNPJ_Estabelecimento", Estabelecimento},
                               {"Va_Debito", Reais(1500)},
                               {"VA_Deducao_com_darf", Reais(300)}});
    Insere("DEDUCAO_COM_DARF", {{"id_debito", d.cide},
                                {"In_Seq_Reg", 1},
                                {"Da_Periodo_Apuracao", "28022009"},
                                {"Nu_CNPJ_DARF", QStringLiteral("11222333000262")},
                                {"Co_Receita", "8741"},
                                {"Da_Vencimento", "31032009"},
                                {"Va_Principal", Reais(300)},
                                {"Va_Deducao_Debito", Reais(300)}});

    // RET of an incorporation; its payment carries a negative correction of the fine.
    d.ret = Insere("DEBITO", {{"id_declaracao", id},
                              {"In_Tipo", "1"},
                              {"In_Grupo_Tributo", "10"},
                              {"Co_Receita", "409501"},
                              {"In_Periodicidade", "M"},
                              {"In_Ano_Apuracao", "2009"},
                              {"In_Mes_Apuracao", "04"},
                              {"In_Dia_Apuracao", "00"},
                              {"Nu_CNPJ_Incorporacao", Incorporacao},
                              {"Va_Debito", Reais(2000)},
                              {"Va_Pagamentos_DARF", Reais(500)}});
    Insere("PAGAMENTO_COM_DARF", {{"id_debito", d.ret},
                                  {"In_Seq_Reg", 1},
                                  {"Da_Periodo_Apuracao", "30042009"},
                                  {"Nu_CNPJ_DARF", Incorporacao},
                                  {"Co_Receita", "4095"},
                                  {"Da_Vencimento", "20052009"},
                                  {"Va_Principal", Reais(500)},
                                  {"Va_Multa", Reais(-12.34)},
                                  {"Va_Total_DARF", Reais(487.66)},
                                  {"Va_Pago_Debito", Reais(500)}});

    // IRPJ of the first quarter paid in three quotas, one credit on each quota.  Its
    // instalment list starts with the empty agreement every debt gets, which hides the rest.
    d.quotas = Insere("DEBITO", {{"id_declaracao", id},
                                 {"In_Tipo", "1"},
                                 {"In_Grupo_Tributo", "01"},
                                 {"Co_Receita", "022001"},
                                 {"In_Periodicidade", "T"},
                                 {"In_Ano_Apuracao", "2009"},
                                 {"In_Mes_Apuracao", "01"},
                                 {"In_Dia_Apuracao", "00"},
                                 {"Va_Debito", Reais(5000)},
                                 {"In_saldo_quotas", 1},
                                 {"Nu_Qtd_Quotas", "3"},
                                 {"Va_Creditos_Vinculados_Quotas", Reais(2400)}});
    Insere("PARCELAMENTO_FORMALIZADO", {{"id_debito", d.quotas}, {"In_Seq_Reg", 1}});
    Insere("PARCELAMENTO_FORMALIZADO", {{"id_debito", d.quotas},
                                        {"In_Seq_Reg", 2},
                                        {"Nu_Processo", "10880111111200911"},
                                        {"Va_Parcelado_Debito", Reais(100)}});
    for (int n = 1; n <= 3; ++n) {
        d.quota[n - 1] = Insere("QUOTA", {{"id_debito", d.quotas},
                                          {"Nu_Quota", QString::number(n)},
                                          {"In_Grupo_Tributo", "01"},
                                          {"Co_Receita", "022001"},
                                          {"In_Periodicidade", "T"},
                                          {"In_Ano_Apuracao", "2009"},
                                          {"In_Mes_Apuracao", "01"},
                                          {"In_Dia_Apuracao", "00"},
                                          {n == 1   ? "Va_Pagamentos_DARF"
                                           : n == 2 ? "Va_Compensacao_Com_Darf"
                                                    : "Va_Compensacao_Sem_Darf",
                                           Reais(600 + 100 * n)},
                                          {"Va_Credito_Vinculados", Reais(600 + 100 * n)}});
    }
    Insere("QUOTA_PAGAMENTO_COM_DARF", {{"id_quota", d.quota[0]},
                                        {"In_Seq_Reg", 1},
                                        {"Da_Periodo_Apuracao", "31032009"},
                                        {"Nu_CNPJ_DARF", Cnpj},
                                        {"Co_Receita", "0220"},
                                        {"Da_Vencimento", "30042009"},
                                        {"Va_Principal", Reais(700)},
                                        {"Va_Total_DARF", Reais(700)},
                                        {"Va_Pago_Debito", Reais(700)}});
    Insere("QUOTA_COMPENSACAO_COM_DARF", {{"id_quota", d.quota[1]},
                                          {"In_Seq_Reg", 1},
                                          {"In_Tipo_processo", "3"},
                                          {"Va_Compensado_Debito", Reais(800)},
                                          {"Nu_Processo", "111111111111111111111111"},
                                          {"Da_Periodo_Apuracao", "31122008"},
                                          {"Nu_CPF_CNPJ_DARF", Cnpj},
                                          {"Co_Receita", "0220"},
                                          {"Da_Vencimento", "30012009"},
                                          {"Va_Principal", Reais(800)},
                                          {"Va_Total_DARF", Reais(800)}});
    Insere("QUOTA_COMPENSACAO_SEM_DARF", {{"id_quota", d.quota[2]},
                                          {"In_Seq_Reg", 1},
                                          {"In_Origem_Credito", "02"},
                                          {"Va_Compensado_Debito", Reais(900)},
                                          {"In_Tipo_processo", "1"},
                                          {"Nu_Processo", "10880222222200811"}});

    // A balance of an earlier period paid in quotas: never part of the file.
    Insere("DEBITO", {{"id_declaracao", id},
                      {"In_Tipo", "2"},
                      {"In_Grupo_Tributo", "05"},
                      {"Co_Receita", "237201"},
                      {"In_Periodicidade", "T"},
                      {"In_Ano_Apuracao", "2008"},
                      {"In_Mes_Apuracao", "04"},
                      {"In_Dia_Apuracao", "00"},
                      {"Va_Debito", Reais(999.99)}});
    return d;
}

} // namespace exemplo
