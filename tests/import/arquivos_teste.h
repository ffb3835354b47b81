#pragma once

// Declaration files for the import tests, written by the program's own writer from the
// delivery tests' sample declaration, and the helpers that compare databases.

#include "../delivery/declaracao_exemplo.h"

#include "declaration/exemplo_declaracao.h"
#include "delivery/escritor_zev.h"
#include "import/importacao.h"
#include "store/banco.h"
#include "store/caracteres_zev.h"

#include <QBuffer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtTest>

namespace importacao_teste {

// An administrative process number of 17 digits: the first 15 and their two check digits.
inline QString ProcessoValido(const QString& quinzeDigitos) {
    QString numero = quinzeDigitos.left(15);
    for (int ultima = 15; ultima <= 16; ++ultima) {
        int soma = 0;
        for (int p = ultima, peso = 2; p >= 1; --p, ++peso)
            soma += numero.at(p - 1).digitValue() * peso;
        numero += QChar(u'0' + (11 - soma % 11) % 10);
    }
    return numero;
}

// The sample declaration with what the import refuses taken out: the RET payment's fine is
// positive (a DARF has no negative fine), the administrative process numbers get right
// check digits, the DComp numbers are real ones of the company and the CIDE deduction
// takes no more of its DARF than the period allows.  `ajustes` then changes
// DECLARACAO columns.
inline int CriaExemplo(exemplo::Colunas ajustes = {}) {
    const int id = exemplo::CriaDeclaracao(ajustes);
    const exemplo::Debitos debitos = exemplo::CriaDebitos(id);
    for (const char* tabela :
         {"COMPENSACAO_SEM_DARF", "QUOTA_COMPENSACAO_SEM_DARF", "PARCELAMENTO_FORMALIZADO"}) {
        QSqlQuery processos(Banco());
        processos.exec(QStringLiteral("SELECT rowid, Nu_Processo FROM %1 WHERE "
                                      "length(Nu_Processo) = 17")
                           .arg(QLatin1String(tabela)));
        while (processos.next()) {
            QSqlQuery troca(Banco());
            troca.prepare(QStringLiteral("UPDATE %1 SET Nu_Processo = ? WHERE rowid = ?")
                              .arg(QLatin1String(tabela)));
            troca.addBindValue(ProcessoValido(processos.value(1).toString()));
            troca.addBindValue(processos.value(0));
            troca.exec();
        }
    }
    for (const char* tabela : {"COMPENSACAO_COM_DARF", "QUOTA_COMPENSACAO_COM_DARF"}) {
        QSqlQuery troca(Banco());
        troca.prepare(QStringLiteral("UPDATE %1 SET Nu_Processo = ? WHERE In_Tipo_processo = '3'")
                          .arg(QLatin1String(tabela)));
        troca.addBindValue(NumeroDCompExemplo(7, QStringLiteral("20091015"), QStringLiteral("04"),
                                              exemplo::Cnpj));
        troca.exec();
    }
    QSqlQuery deducao(Banco());
    deducao.prepare(QStringLiteral("UPDATE DEDUCAO_COM_DARF SET Va_Principal = ? WHERE id_debito = ?"));
    deducao.addBindValue(exemplo::Reais(1000));
    deducao.addBindValue(debitos.cide);
    deducao.exec();
    // Every debt but RET's has its empty instalment agreement, as the debt list gives it.
    QSqlQuery(Banco()).exec(QStringLiteral(
        "INSERT INTO PARCELAMENTO_FORMALIZADO (id_debito, In_Seq_Reg) SELECT id_debito, 1 FROM "
        "DEBITO d WHERE d.In_Grupo_Tributo <> '10' AND NOT EXISTS (SELECT 1 FROM "
        "PARCELAMENTO_FORMALIZADO p WHERE p.id_debito = d.id_debito)"));
    QSqlQuery comando(Banco());
    comando.prepare(QStringLiteral("UPDATE PAGAMENTO_COM_DARF SET Va_Multa = ?, Va_Total_DARF = ? "
                                   "WHERE id_debito = ?"));
    comando.addBindValue(exemplo::Reais(12.34));
    comando.addBindValue(exemplo::Reais(512.34));
    comando.addBindValue(debitos.ret);
    comando.exec();
    return id;
}

// The delivery file of a declaration.
inline QByteArray Escreve(int id) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const SituacaoEscrita situacao = EscreveDeclaracaoZEV(&buffer, id);
    [&] { QCOMPARE(situacao, SituacaoEscrita::Ok); }();
    return buffer.data();
}

// The file as other software may write it: the header without a valid check value, so the
// import does not hold the lines to the chain and checks what they say.
inline QByteArray SemSelo(QByteArray arquivo) {
    const qsizetype fimHeader = arquivo.indexOf("\r\n");
    arquivo.replace(fimHeader - 10, 10, "0000000000");
    return arquivo;
}

// Imports a file held in memory into the open database.
inline ResultadoImportacao ImportaConteudo(const QByteArray& conteudo,
                                          ObservadorImportacao* observador = nullptr) {
    QBuffer buffer;
    buffer.setData(conteudo);
    buffer.open(QIODevice::ReadOnly);
    return ImportaDeclaracao(&buffer, observador);
}

inline QList<QByteArray> Linhas(const QByteArray& arquivo) {
    QList<QByteArray> linhas = arquivo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray& linha : linhas)
        if (linha.endsWith('\r'))
            linha.chop(1);
    return linhas;
}

inline QByteArray Junta(const QList<QByteArray>& linhas) {
    QByteArray arquivo;
    for (const QByteArray& linha : linhas)
        arquivo += linha + "\r\n";
    return arquivo;
}

// A value as the file keeps it: folded and upper-cased text, NULL and blank alike.
inline QString Normalizado(const QVariant& valor) {
    if (valor.isNull())
        return {};
    QString texto = valor.toString().trimmed();
    TestaCaracterValido(texto, 1);
    return texto;
}

// The rows of a query, each as "column=value|...", without the columns left out, sorted.
inline QStringList Linhas(const QString& sql, int id, const QStringList& fora) {
    QSqlQuery consulta(Banco());
    consulta.prepare(sql);
    consulta.bindValue(QStringLiteral(":id"), id);
    [&] { QVERIFY2(consulta.exec(), qPrintable(sql)); }();
    QStringList linhas;
    while (consulta.next()) {
        const QSqlRecord r = consulta.record();
        QStringList campos;
        for (int i = 0; i < r.count(); ++i) {
            const QString nome = r.fieldName(i);
            if (nome.startsWith(QLatin1String("id_"), Qt::CaseInsensitive) ||
                fora.contains(nome, Qt::CaseInsensitive))
                continue;
            campos << nome + QLatin1Char('=') + Normalizado(r.value(i));
        }
        linhas << campos.join(QLatin1Char('|'));
    }
    linhas.sort();
    return linhas;
}

// Everything of a declaration that its delivery file carries, table by table.
inline QStringList Conteudo(int id) {
    const QString debitos = QStringLiteral(" JOIN DEBITO d ON d.id_debito = t.id_debito WHERE "
                                           "d.id_declaracao = :id AND d.In_Tipo = '1'");
    const QString quotas = QStringLiteral(
        " JOIN QUOTA q ON q.id_quota = t.id_quota JOIN DEBITO d ON d.id_debito = q.id_debito "
        "WHERE d.id_declaracao = :id");
    const QStringList derivadas = {QStringLiteral("PA_Invertido"), QStringLiteral("DV_Invertida"),
                                   QStringLiteral("In_Origem_Credito_Ordem"),
                                   QStringLiteral("In_Motivo_Suspensao_Ordem")};
    QStringList conteudo;
    conteudo << Linhas(QStringLiteral("SELECT * FROM DECLARACAO WHERE id_declaracao = :id"), id,
                       {QStringLiteral("In_Operacao"), QStringLiteral("In_Decla_Excluida"),
                        QStringLiteral("In_Importacao"), QStringLiteral("In_RET")});
    conteudo << Linhas(
        QStringLiteral("SELECT * FROM REPRESENTANTE_RESPONSAVEL WHERE id_declaracao = :id"), id,
        {QStringLiteral("No_Logradouro_Representante"), QStringLiteral("Nu_Numero_Representante"),
         QStringLiteral("No_Complemento_Representante"), QStringLiteral("No_Bairro_Representante"),
         QStringLiteral("No_Municipio_Representante"), QStringLiteral("Co_UF_Representante"),
         QStringLiteral("Nu_CEP_Representante")});
    conteudo << Linhas(
        QStringLiteral("SELECT * FROM DEBITO WHERE id_declaracao = :id AND In_Tipo = '1'"), id,
        {QStringLiteral("No_Pa"), QStringLiteral("In_Trimestre_Apuracao")});
    conteudo << Linhas(QStringLiteral("SELECT t.* FROM QUOTA t JOIN DEBITO d ON d.id_debito = "
                                      "t.id_debito WHERE d.id_declaracao = :id"),
                       id, {});
    for (const char* tabela : {"PAGAMENTO_COM_DARF", "COMPENSACAO_COM_DARF", "COMPENSACAO_SEM_DARF",
                               "DEDUCAO_COM_DARF", "SUSPENSAO", "PARCELAMENTO_FORMALIZADO"})
        conteudo << QString::fromLatin1(tabela)
                 << Linhas(QStringLiteral("SELECT t.* FROM %1 t").arg(QLatin1String(tabela)) +
                               debitos,
                           id, derivadas);
    for (const char* tabela :
         {"QUOTA_PAGAMENTO_COM_DARF", "QUOTA_COMPENSACAO_COM_DARF", "QUOTA_COMPENSACAO_SEM_DARF"})
        conteudo << QString::fromLatin1(tabela)
                 << Linhas(QStringLiteral("SELECT t.* FROM %1 t").arg(QLatin1String(tabela)) +
                               quotas,
                           id, derivadas);
    return conteudo;
}

// Every row of the declaration tables and of Chaves_TXT, keys included: what "nothing
// changed" means.
inline QStringList Banco_Inteiro() {
    QStringList tudo;
    for (const char* tabela :
         {"DECLARACAO", "REPRESENTANTE_RESPONSAVEL", "DEBITO", "QUOTA", "PAGAMENTO_COM_DARF",
          "COMPENSACAO_COM_DARF", "COMPENSACAO_SEM_DARF", "DEDUCAO_COM_DARF", "SUSPENSAO",
          "PARCELAMENTO_FORMALIZADO", "QUOTA_PAGAMENTO_COM_DARF", "QUOTA_COMPENSACAO_COM_DARF",
          "QUOTA_COMPENSACAO_SEM_DARF", "Chaves_TXT"}) {
        QSqlQuery consulta(Banco());
        consulta.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)));
        while (consulta.next()) {
            QStringList campos;
            for (int i = 0; i < consulta.record().count(); ++i)
                campos << consulta.value(i).toString();
            tudo << QString::fromLatin1(tabela) + QLatin1Char(':') + campos.join(QLatin1Char('|'));
        }
    }
    QSqlQuery sequencia(Banco());
    sequencia.exec(QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name"));
    while (sequencia.next())
        tudo << QStringLiteral("seq:") + sequencia.value(0).toString() + QLatin1Char('=') +
                    sequencia.value(1).toString();
    return tudo;
}

struct LinhaErro {
    QString sequencia, pasta, campo, codigo;
};

inline QList<LinhaErro> Erros() {
    QList<LinhaErro> erros;
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT Co_Sequencia, No_Pasta, Nu_Ficha, Nu_Mensagem FROM ERRO "
                                 "ORDER BY rowid"));
    while (consulta.next())
        erros.append({consulta.value(0).toString(), consulta.value(1).toString(),
                      consulta.value(2).toString(), consulta.value(3).toString()});
    return erros;
}

inline QString ErrosTexto() {
    QStringList textos;
    for (const LinhaErro& e : Erros())
        textos << e.sequencia + QLatin1Char('/') + e.pasta + QLatin1Char('/') + e.campo +
                      QLatin1Char('/') + e.codigo;
    return textos.join(QStringLiteral(", "));
}

} // namespace importacao_teste
