#include "saida.h"

#include "store/banco.h"
#include "validation/lista_pendencias.h"
#include "validation/local_pendencia.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

namespace {

QTextStream& SaidaPadrao() {
    static QTextStream fluxo(stdout);
    return fluxo;
}

QTextStream& SaidaErro() {
    static QTextStream fluxo(stderr);
    return fluxo;
}

QSqlQuery ConsultaErro(int idDeclaracao) {
    QSqlQuery consulta(Banco());
    consulta.setForwardOnly(true);
    if (idDeclaracao > 0) {
        consulta.prepare(
            QStringLiteral("SELECT * FROM ERRO WHERE id_declaracao = :id ORDER BY rowid"));
        consulta.bindValue(QStringLiteral(":id"), idDeclaracao);
    } else {
        consulta.prepare(QStringLiteral("SELECT * FROM ERRO ORDER BY rowid"));
    }
    consulta.exec();
    return consulta;
}

} // namespace

QString SemControles(QString texto) {
    for (QChar& c : texto) {
        const char16_t u = c.unicode();
        const bool controle = (u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7f && u < 0xa0);
        if (controle)
            c = u'?';
    }
    return texto;
}

// Stored texts may hold control characters; raw, they would drive the terminal.
void Escreve(const QString& texto) {
    SaidaPadrao() << SemControles(texto) << '\n';
    SaidaPadrao().flush();
}

void Informa(const QString& texto) {
    SaidaErro() << SemControles(texto) << '\n';
    SaidaErro().flush();
}

void EscreveJson(const QJsonValue& valor) {
    const QJsonDocument documento =
        valor.isArray() ? QJsonDocument(valor.toArray()) : QJsonDocument(valor.toObject());
    SaidaPadrao() << QString::fromUtf8(documento.toJson(QJsonDocument::Indented));
    SaidaPadrao().flush();
}

QString UmaLinha(QString texto) {
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n\\t]+"));
    return texto.replace(quebras, QStringLiteral(" ")).simplified();
}

namespace {

QJsonValue TextoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(texto);
}

QJsonValue NumeroOuNulo(int numero) {
    return numero ? QJsonValue(numero) : QJsonValue(QJsonValue::Null);
}

// Where the row is corrected, as the program's pending-issue list takes the user there; the
// records' keys as they stand now (null for a record deleted since the run).
QJsonObject LocalJson(int idDeclaracao, const QSqlRecord& registro) {
    const LocalPendencia local = LocalizaPendencia(PendenciaDoRegistro(registro));
    const int idDebito = LocalizaDebito(idDeclaracao, local);
    const int idQuota = idDebito && local.temQuota() ? LocalizaQuota(idDebito, local.quota) : 0;
    QJsonValue debito(QJsonValue::Null);
    if (local.temDebito())
        debito =
            QJsonObject{{QStringLiteral("grupo"), local.grupo},
                        {QStringLiteral("receita"), local.receita},
                        {QStringLiteral("periodo"), local.periodo},
                        {QStringLiteral("estabelecimento"), TextoOuNulo(local.estabelecimento)},
                        {QStringLiteral("incorporacao"), TextoOuNulo(local.incorporacao)},
                        {QStringLiteral("id_debito"), NumeroOuNulo(idDebito)}};
    const int sequencia = LocalizaCredito(local, local.modoQuota ? idQuota : idDebito);
    return {{QStringLiteral("formulario"), local.formulario},
            {QStringLiteral("grupo"), TextoOuNulo(local.grupo)},
            {QStringLiteral("debito"), debito},
            {QStringLiteral("quota"), TextoOuNulo(local.quota)},
            {QStringLiteral("modoQuota"), local.modoQuota},
            {QStringLiteral("id_quota"), NumeroOuNulo(idQuota)},
            {QStringLiteral("credito"), TextoOuNulo(local.credito)},
            {QStringLiteral("In_Seq_Reg"), NumeroOuNulo(sequencia)},
            {QStringLiteral("campo"), TextoOuNulo(local.campo)}};
}

} // namespace

QJsonArray LinhasErroJson(int idDeclaracao, bool comLocal) {
    QJsonArray linhas;
    QSqlQuery consulta = ConsultaErro(idDeclaracao);
    while (consulta.next()) {
        const QSqlRecord registro = consulta.record();
        QJsonObject linha;
        for (int i = 0; i < registro.count(); ++i) {
            const QVariant valor = registro.value(i);
            if (valor.isNull())
                linha.insert(registro.fieldName(i), QJsonValue::Null);
            else if (registro.fieldName(i) == QLatin1String("id_declaracao"))
                linha.insert(registro.fieldName(i), valor.toInt());
            else
                linha.insert(registro.fieldName(i), valor.toString());
        }
        if (comLocal)
            linha.insert(
                QStringLiteral("local"),
                LocalJson(registro.value(QStringLiteral("id_declaracao")).toInt(), registro));
        linhas.append(linha);
    }
    return linhas;
}

void EscreveLinhasErro(int idDeclaracao, bool soErros) {
    QSqlQuery consulta = ConsultaErro(idDeclaracao);
    while (consulta.next()) {
        const QSqlRecord r = consulta.record();
        const auto texto = [&r](const char* coluna) {
            return r.value(QLatin1String(coluna)).toString().trimmed();
        };
        const QString gravidade = PalavraGravidade(texto("In_Mensagem"));
        if (soErros && gravidade != QLatin1String("ERRO"))
            continue;
        QStringList partes = {gravidade.leftJustified(5), texto("Nu_Mensagem")};
        QString lugar = texto("NO_FICHA");
        if (lugar.isEmpty())
            lugar = texto("No_Pasta");
        if (!lugar.isEmpty())
            partes << QLatin1Char('[') + texto("Nu_Ficha") + QLatin1Char(' ') + lugar +
                          QLatin1Char(']');
        if (!texto("No_Pa").isEmpty())
            partes << texto("No_Pa");
        if (!texto("Co_Receita").isEmpty())
            partes << ReceitaMostrada(texto("Co_Receita"));
        QString mensagem = UmaLinha(texto("No_Mensagem"));
        if (!texto("NO_CREDITO").isEmpty())
            mensagem = UmaLinha(texto("NO_CREDITO")) + QStringLiteral(": ") + mensagem;
        Escreve(partes.join(QLatin1Char(' ')) + QStringLiteral(" - ") + mensagem);
    }
}
