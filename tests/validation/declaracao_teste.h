#pragma once

// A declaration built by direct inserts, column by name, for the verification's tests.  The
// base declaration is filled as the sheets fill it: first half of 2009, presumed profit in
// both quarters, a company "em geral", with its representative and person responsible.

#include "base/moeda.h"
#include "store/banco.h"
#include "validation/criticas_campos.h"
#include "validation/periodos.h"

#include <QDate>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QtTest>

using Colunas = QMap<QString, QVariant>;

inline const QString CNPJDeclarante = QStringLiteral("11222333000181");

// An amount as its CURRENCY column holds it.
inline QVariant Valor(const char* texto) {
    return Moeda::deTexto(QString::fromUtf8(texto)).value().toVariant();
}

// Establishment suffix (order and check digits) of the declarant's root.
inline QString SufixoEstabelecimento(const QString& ordem) {
    QString cnpj = CNPJDeclarante.left(8) + ordem;
    cnpj += CalculaDigitoMod11(cnpj, 13, 9);
    cnpj += CalculaDigitoMod11(cnpj, 14, 9);
    return cnpj.mid(8);
}

// Inserts one row, its values bound by column name; returns the new row's identifier.
inline qlonglong InsereLinha(const QString& tabela, const Colunas& colunas) {
    QStringList nomes;
    QStringList marcadores;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        nomes << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marcadores << QStringLiteral(":c%1").arg(marcadores.size());
    }
    QSqlQuery consulta(Banco());
    consulta.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabela, nomes.join(QLatin1Char(',')), marcadores.join(QLatin1Char(','))));
    int i = 0;
    for (const QVariant& valor : colunas)
        consulta.bindValue(QStringLiteral(":c%1").arg(i++), valor);
    if (!consulta.exec())
        qFatal("%s: %s", qPrintable(tabela), qPrintable(consulta.lastError().text()));
    return consulta.lastInsertId().toLongLong();
}

inline Colunas DeclaracaoCorreta() {
    return {
        {QStringLiteral("Nu_CNPJ"), CNPJDeclarante},
        {QStringLiteral("No_Nome_Empresarial"), QStringLiteral("Comércio Exemplar Ltda")},
        {QStringLiteral("In_sofg"), QStringLiteral("200901")},
        {QStringLiteral("In_Situacao_Especial"), QStringLiteral("0")},
        {QStringLiteral("Da_Evento"), QStringLiteral("00000000")},
        {QStringLiteral("In_Retificadora"), 0},
        {QStringLiteral("Da_Periodo_Inicial"), QStringLiteral("0101")},
        {QStringLiteral("Da_Periodo_Final"), QStringLiteral("3006")},
        {QStringLiteral("In_Qualificacao"), QStringLiteral("08")},
        {QStringLiteral("In_Forma_Tributacao_T1"), QStringLiteral("2")},
        {QStringLiteral("In_Forma_Tributacao_T2"), QStringLiteral("2")},
        {QStringLiteral("Co_Natureza_Juridica"), QStringLiteral("2062")},
        {QStringLiteral("No_Logradouro"), QStringLiteral("Rua das Palmeiras")},
        {QStringLiteral("Nu_Numero"), QStringLiteral("100")},
        {QStringLiteral("No_Bairro"), QStringLiteral("Centro")},
        {QStringLiteral("No_Municipio"), QStringLiteral("Brasília")},
        {QStringLiteral("Co_UF_Logradouro"), QStringLiteral("DF")},
        {QStringLiteral("Nu_CEP_UF_Logradouro"), QStringLiteral("70000000")},
        {QStringLiteral("Nu_DDD_Logradouro"), QStringLiteral("61")},
        {QStringLiteral("Nu_Telefone"), QStringLiteral("33334444")},
        {QStringLiteral("No_Email"), QStringLiteral("fiscal@exemplar.com.br")},
    };
}

inline Colunas RepresentanteCorreto() {
    return {
        {QStringLiteral("No_Representante"), QStringLiteral("Fulano de Tal")},
        {QStringLiteral("Nu_CPF_Representante"), QStringLiteral("11144477735")},
        {QStringLiteral("Nu_DDD_Telefone_Representante"), QStringLiteral("61")},
        {QStringLiteral("Nu_Telefone_Representante"), QStringLiteral("33335555")},
        {QStringLiteral("No_Responsavel"), QStringLiteral("Beltrano Contador")},
        {QStringLiteral("Nu_CPF_Responsavel"), QStringLiteral("52998224725")},
        {QStringLiteral("Nu_CRC_Responsavel"), QStringLiteral("DF012345")},
        {QStringLiteral("Co_UF_CRC_Responsavel"), QStringLiteral("DF")},
    };
}

// Changes some columns of a row description; a null QVariant stores NULL.
inline Colunas Com(Colunas colunas, const Colunas& mudancas) {
    for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
        colunas.insert(it.key(), it.value());
    return colunas;
}

// A compensation with DARF formalised otherwise than by DComp carries no DARF: its sheet
// clears those fields.
inline const Colunas SemDadosDoDarf = {{QStringLiteral("Co_Receita"), QString()},
                                       {QStringLiteral("Da_Periodo_Apuracao"), QString()},
                                       {QStringLiteral("Da_Vencimento"), QString()},
                                       {QStringLiteral("Va_Total_DARF"), 0}};

// Inserts the declaration and, unless told otherwise, its representative row.
inline int InsereDeclaracao(const Colunas& declaracao = DeclaracaoCorreta(),
                            const Colunas* representante = nullptr, bool comRepresentante = true) {
    const int id = int(InsereLinha(QStringLiteral("DECLARACAO"), declaracao));
    if (comRepresentante) {
        Colunas linha = representante ? *representante : RepresentanteCorreto();
        linha.insert(QStringLiteral("id_declaracao"), id);
        InsereLinha(QStringLiteral("REPRESENTANTE_RESPONSAVEL"), linha);
    }
    return id;
}

inline QString NomeMes(const QString& mes) {
    static const QStringList nomes = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    const int numero = mes.toInt();
    return numero >= 1 && numero <= 12 ? nomes.at(numero - 1) : QString();
}

// A type-1 debt as the debt sheets store it, with its No_Pa; 5.000,00 without credits.
inline Colunas Debito(const QString& grupo, const QString& receita, const QString& periodicidade,
                      const QString& ano, const QString& mes,
                      const QString& dia = QStringLiteral("00")) {
    const bool comNome = QStringLiteral("DSXQM").contains(periodicidade);
    return {
        {QStringLiteral("In_Tipo"), QStringLiteral("1")},
        {QStringLiteral("In_Grupo_Tributo"), grupo},
        {QStringLiteral("Co_Receita"), receita},
        {QStringLiteral("In_Periodicidade"), periodicidade},
        {QStringLiteral("In_Ano_Apuracao"), ano},
        {QStringLiteral("In_Mes_Apuracao"), mes},
        {QStringLiteral("In_Dia_Apuracao"), dia},
        {QStringLiteral("No_Pa"), MontaNoPa(dia, comNome ? NomeMes(mes) : mes, ano, periodicidade)},
        {QStringLiteral("Va_Debito"), Valor("5000,00")},
    };
}

inline qlonglong InsereDebito(int idDeclaracao, Colunas debito) {
    debito.insert(QStringLiteral("id_declaracao"), idDeclaracao);
    return InsereLinha(QStringLiteral("DEBITO"), debito);
}

// The rows of ERRO in the order they were written, each as "code" or "code receita".
inline QStringList Pendencias(const QString& pasta, const QString& ficha, bool comReceita = false) {
    QSqlQuery consulta(Banco());
    consulta.prepare(
        QStringLiteral("SELECT Nu_Mensagem, Co_Receita FROM ERRO WHERE Nu_Botao = :pasta "
                       "AND Nu_Ficha = :ficha ORDER BY rowid"));
    consulta.bindValue(QStringLiteral(":pasta"), pasta);
    consulta.bindValue(QStringLiteral(":ficha"), ficha);
    consulta.exec();
    QStringList codigos;
    while (consulta.next())
        codigos << (comReceita ? consulta.value(0).toString() + QLatin1Char(' ') +
                                     consulta.value(1).toString()
                               : consulta.value(0).toString());
    return codigos;
}

// Every column of the ERRO rows with a code, by column name.
inline QList<QSqlRecord> LinhasErro(const QString& codigo) {
    QSqlQuery consulta(Banco());
    consulta.prepare(
        QStringLiteral("SELECT * FROM ERRO WHERE Nu_Mensagem = :codigo ORDER BY rowid"));
    consulta.bindValue(QStringLiteral(":codigo"), codigo);
    consulta.exec();
    QList<QSqlRecord> linhas;
    while (consulta.next())
        linhas << consulta.record();
    return linhas;
}

// ---- Credits of a debt or of a quota ---------------------------------------------------------

// Inserts a credit row of a debt (id_debito) or of a quota (id_quota, for the QUOTA_ tables)
// with its sequence number.
inline void InsereCredito(const QString& tabela, qlonglong dono, Colunas colunas) {
    static int sequencia = 0;
    colunas.insert(tabela.startsWith(QStringLiteral("QUOTA_")) ? QStringLiteral("id_quota")
                                                               : QStringLiteral("id_debito"),
                   dono);
    colunas.insert(QStringLiteral("In_Seq_Reg"), ++sequencia);
    InsereLinha(tabela, colunas);
}

// A quota row of a debt, with the debt's group and code.
inline qlonglong InsereQuota(qlonglong debito, const QString& numero, const QString& grupo,
                             const QString& receita, const Colunas& mudancas = {}) {
    return InsereLinha(QStringLiteral("QUOTA"), Com({{QStringLiteral("id_debito"), debito},
                                                     {QStringLiteral("Nu_Quota"), numero},
                                                     {QStringLiteral("In_Grupo_Tributo"), grupo},
                                                     {QStringLiteral("Co_Receita"), receita}},
                                                    mudancas));
}

// The 20th of the month after a period ddmmaaaa, as ddmmaaaa.
inline QString VencimentoDe(const QString& periodo) {
    const QDate data = QDate::fromString(periodo, QStringLiteral("ddMMyyyy")).addMonths(1);
    return QStringLiteral("20") + data.toString(QStringLiteral("MMyyyy"));
}

// A DARF payment as the payment sheet stores it: the declarant's CNPJ, due on the 20th of
// the month after the period, principal and paid amount equal.
inline Colunas PagamentoDarf(const QString& periodo, const QString& receita, const char* valor) {
    return {
        {QStringLiteral("Da_Periodo_Apuracao"), periodo},
        {QStringLiteral("Nu_CNPJ_DARF"), CNPJDeclarante},
        {QStringLiteral("Co_Receita"), receita},
        {QStringLiteral("Da_Vencimento"), VencimentoDe(periodo)},
        {QStringLiteral("Va_Principal"), Valor(valor)},
        {QStringLiteral("Va_Total_DARF"), Valor(valor)},
        {QStringLiteral("Va_Pago_Debito"), Valor(valor)},
    };
}

// An administrative process number of 15 digits with right check digits.
inline const QString ProcessoAdministrativo = QStringLiteral("108800000010914");

// A DComp number of the declarant: a sequence, its date ddmmaa, an original declaration of
// compensation ("1"), its form ("3") and the kind of credit, bound to the declarant's CNPJ
// root, with right check digits.
inline QString NumeroDComp(const QString& data, const QString& especie = QStringLiteral("04"),
                           const QString& documento = QStringLiteral("1"),
                           const QString& forma = QStringLiteral("3")) {
    const QString sequencia = QStringLiteral("1234567890");
    QString vinculo = CNPJDeclarante.left(8) + sequencia;
    vinculo += CalculaDigitoMod11(vinculo, 19, 9);
    vinculo += CalculaDigitoMod11(vinculo, 20, 9);
    QString numero = sequencia + data + documento + forma + especie + vinculo.right(2);
    numero += CalculaDigitoMod11(numero, 23, 9);
    numero += CalculaDigitoMod11(numero, 24, 9);
    return numero;
}

// A compensation with DARF by DComp of a DARF paid in excess, with the DARF's data.
inline Colunas CompensacaoDComp(const QString& dataDComp, const QString& periodo,
                                const QString& receita, const char* valor) {
    return {
        {QStringLiteral("In_Tipo_processo"), QStringLiteral("3")},
        {QStringLiteral("Nu_Processo"), NumeroDComp(dataDComp)},
        {QStringLiteral("In_Medida_Judicial"), QStringLiteral("0")},
        {QStringLiteral("Da_Periodo_Apuracao"), periodo},
        {QStringLiteral("Nu_CPF_CNPJ_DARF"), CNPJDeclarante},
        {QStringLiteral("Co_Receita"), receita},
        {QStringLiteral("Da_Vencimento"), VencimentoDe(periodo)},
        {QStringLiteral("Va_Total_DARF"), Valor(valor)},
        {QStringLiteral("Va_Compensado_Debito"), Valor(valor)},
    };
}

// An other compensation of a credit type by administrative process.
inline Colunas OutraCompensacao(const QString& origem, const char* valor) {
    return {
        {QStringLiteral("In_Origem_Credito"), origem},
        {QStringLiteral("In_Tipo_processo"), QStringLiteral("1")},
        {QStringLiteral("Nu_Processo"), ProcessoAdministrativo},
        {QStringLiteral("In_Medida_Judicial"), QStringLiteral("0")},
        {QStringLiteral("Va_Compensado_Debito"), Valor(valor)},
    };
}

// A suspension by a court injunction (reason "1") without deposit.
inline Colunas SuspensaoJudicial(const char* valor) {
    return {
        {QStringLiteral("Va_Suspenso_Debito"), Valor(valor)},
        {QStringLiteral("In_Motivo_Suspensao"), QStringLiteral("1")},
        {QStringLiteral("In_Tipo_Suspensao"), QStringLiteral("0")},
        {QStringLiteral("Nu_Processo"), QStringLiteral("2009340001")},
        {QStringLiteral("Nu_Vara"), QStringLiteral("12")},
        {QStringLiteral("No_Municipio"), QStringLiteral("Brasília")},
        {QStringLiteral("Co_UF"), QStringLiteral("DF")},
    };
}

// A suspension by judicial deposit of the full amount (reason "2") with its DJE.
inline Colunas DepositoJudicial(const QString& periodo, const QString& codigo, const char* valor) {
    return Com(SuspensaoJudicial(valor),
               {{QStringLiteral("In_Motivo_Suspensao"), QStringLiteral("2")},
                {QStringLiteral("In_Tipo_Suspensao"), QStringLiteral("1")},
                {QStringLiteral("Co_Identificacao_Deposito"), QStringLiteral("0001234567")},
                {QStringLiteral("Da_Periodo_Apuracao"), periodo},
                {QStringLiteral("Nu_CNPJ"), CNPJDeclarante},
                {QStringLiteral("Co_Receita"), codigo},
                {QStringLiteral("Da_Vencimento"), VencimentoDe(periodo)},
                {QStringLiteral("Va_Principal"), Valor(valor)}});
}

// An instalment agreement by administrative process.
inline Colunas Parcelamento(const char* valor) {
    return {{QStringLiteral("Va_Parcelado_Debito"), Valor(valor)},
            {QStringLiteral("Nu_Processo"), ProcessoAdministrativo}};
}
