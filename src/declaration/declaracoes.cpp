#include "declaration/declaracoes.h"

#include "base/apresentador.h"
#include "base/formatacao.h"
#include "base/programa.h"
#include "store/banco.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "store/records.h"
#include "store/valores.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString QuebraLinha = QStringLiteral("\r\n");

ConsultaSQL Consulta(const QString& texto) {
    return {texto, {}};
}

// Only declarations in normal state exist for the user.
const QString EstadoNormal = QStringLiteral("In_Operacao = 0 AND In_Decla_Excluida = 0");

QSqlRecord LinhaPorId(const QString& tabela, int id) {
    QSqlQuery consulta =
        Executa(Consulta(QStringLiteral("SELECT * FROM %1 WHERE id_declaracao = :id").arg(tabela))
                    .vincula(QStringLiteral(":id"), id));
    return consulta.next() ? consulta.record() : QSqlRecord();
}

// Inserts a row from column names and values; every name is checked before it goes into
// the text, every value is bound.
bool InsereLinha(const QString& tabela, const QList<std::pair<QString, QVariant>>& valores,
                 QSqlQuery& consulta) {
    QStringList colunas;
    QStringList marcadores;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (!IdentificadorValido(valores.at(i).first))
            return false;
        colunas.append(valores.at(i).first);
        marcadores.append(QStringLiteral(":v%1").arg(i));
    }
    if (!consulta.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabela, colunas.join(QStringLiteral(", ")),
                                   marcadores.join(QStringLiteral(", ")))))
        return false;
    for (qsizetype i = 0; i < valores.size(); ++i)
        consulta.bindValue(marcadores.at(i), valores.at(i).second);
    return consulta.exec();
}

} // namespace

const QStringList& SemestresDeclaracao() {
    static const QStringList semestres = {QStringLiteral("1"), QStringLiteral("2")};
    return semestres;
}

const QStringList& AnosDeclaracao() {
    static const QStringList anos = {QStringLiteral("2006"), QStringLiteral("2007"),
                                     QStringLiteral("2008"), QStringLiteral("2009"),
                                     QStringLiteral("2010"), QStringLiteral("2011"),
                                     QStringLiteral("2012")};
    return anos;
}

const QStringList& EventosSituacaoEspecial() {
    static const QStringList eventos = {QStringLiteral("Extinção"),
                                        QStringLiteral("Fusão"),
                                        QStringLiteral("Incorporação/Incorporada"),
                                        QStringLiteral("Incorporação/Incorporadora"),
                                        QStringLiteral("Cisão Total"),
                                        QStringLiteral("Cisão Parcial")};
    return eventos;
}

MesesSemestre MesesDoSemestre(const QString& semestre) {
    if (semestre.trimmed().toInt() == 2)
        return {QStringLiteral("07"), QStringLiteral("12"), QStringLiteral("31")};
    return {QStringLiteral("01"), QStringLiteral("06"), QStringLiteral("30")};
}

bool MesNoSemestre(const QString& mes, const QString& semestre) {
    const MesesSemestre meses = MesesDoSemestre(semestre);
    bool ok = false;
    const int numero = mes.toInt(&ok);
    return ok && numero >= meses.primeiroMes.toInt() && numero <= meses.ultimoMes.toInt();
}

IdentidadeDeclaracao MontaIdentidade(const QString& cnpj, const QString& semestre,
                                     const QString& ano, int evento, const QString& dataEvento) {
    IdentidadeDeclaracao identidade;
    identidade.cnpj = cnpj;
    identidade.semestreAno =
        ano + QStringLiteral("%1").arg(semestre.trimmed().toInt(), 2, 10, QLatin1Char('0'));
    if (evento > 0) {
        identidade.situacaoEspecial = QString::number(evento);
        identidade.dataEvento = InverteData(dataEvento, 0);
    }
    return identidade;
}

QString PeriodoInicialDeclaracao(const QString& semestre) {
    return QStringLiteral("01") + MesesDoSemestre(semestre).primeiroMes;
}

QString PeriodoFinalDeclaracao(const QString& semestre, const IdentidadeDeclaracao& identidade) {
    if (identidade.situacaoEspecial != QLatin1String("0") && identidade.dataEvento.size() == 8)
        return identidade.dataEvento.mid(6, 2) + identidade.dataEvento.mid(4, 2);
    const MesesSemestre meses = MesesDoSemestre(semestre);
    return meses.ultimoDia + meses.ultimoMes;
}

bool PeriodoTerminaNoPrimeiroTrimestre(const QString& semestreAno, const QString& periodoFinal) {
    if (periodoFinal.size() != 4)
        return false;
    // ddmm read as the number mmdd.
    const int mesDia = (periodoFinal.mid(2, 2) + periodoFinal.left(2)).toInt();
    const QString semestre = semestreAno.mid(4, 2);
    if (semestre == QLatin1String("01"))
        return mesDia <= 400;
    if (semestre == QLatin1String("02"))
        return mesDia <= 1000;
    return false;
}

const QStringList& ColunasCopiadasDeclaracao() {
    static const QStringList colunas = {
        QStringLiteral("In_PJ_Inativa"),
        QStringLiteral("In_Qualificacao"),
        QStringLiteral("In_Forma_Tributacao_T1"),
        ColunaFormaTributacaoT2,
        QStringLiteral("Co_Natureza_Juridica"),
        QStringLiteral("No_Logradouro"),
        QStringLiteral("Nu_Numero"),
        QStringLiteral("No_Complemento"),
        QStringLiteral("No_Bairro"),
        QStringLiteral("No_Municipio"),
        QStringLiteral("Co_UF_Logradouro"),
        QStringLiteral("Nu_CEP_UF_Logradouro"),
        QStringLiteral("Nu_DDD_Logradouro"),
        QStringLiteral("Nu_Telefone"),
        QStringLiteral("Nu_DDD_Fax"),
        QStringLiteral("Nu_Fax"),
        QStringLiteral("Nu_Caixa_Postal"),
        QStringLiteral("Co_UF_Caixa_Postal"),
        QStringLiteral("Nu_CEP_Caixa_Postal"),
        QStringLiteral("No_Email"),
    };
    return colunas;
}

int ProcuraDeclaracao(const IdentidadeDeclaracao& identidade) {
    QSqlQuery consulta = Executa(
        Consulta(QStringLiteral("SELECT id_declaracao FROM DECLARACAO WHERE Nu_CNPJ = :cnpj "
                                "AND In_sofg = :sofg AND In_Situacao_Especial = :situacao "
                                "AND Da_Evento = :evento AND ") +
                 EstadoNormal)
            .vincula(QStringLiteral(":cnpj"), identidade.cnpj)
            .vincula(QStringLiteral(":sofg"), identidade.semestreAno)
            .vincula(QStringLiteral(":situacao"), identidade.situacaoEspecial)
            .vincula(QStringLiteral(":evento"), identidade.dataEvento));
    return consulta.next() ? consulta.value(0).toInt() : 0;
}

int DeclaracaoMaisRecenteDoCNPJ(const QString& cnpj) {
    QSqlQuery consulta = Executa(
        Consulta(QStringLiteral("SELECT id_declaracao FROM DECLARACAO WHERE Nu_CNPJ = :cnpj AND ") +
                 EstadoNormal +
                 QStringLiteral(" ORDER BY In_sofg DESC, In_Situacao_Especial DESC, "
                                "Da_Evento DESC LIMIT 1"))
            .vincula(QStringLiteral(":cnpj"), cnpj));
    return consulta.next() ? consulta.value(0).toInt() : 0;
}

QString DescreveDeclaracaoParaCopia(int idDeclaracao) {
    const QSqlRecord linha = LinhaPorId(QStringLiteral("DECLARACAO"), idDeclaracao);
    if (linha.isEmpty())
        return {};
    const QString sofg = linha.value(QStringLiteral("In_sofg")).toString();
    const QString evento = linha.value(QStringLiteral("Da_Evento")).toString().trimmed();
    QStringList itens = {
        linha.value(QStringLiteral("No_Nome_Empresarial")).toString().trimmed(),
        AplicaMascara(linha.value(QStringLiteral("Nu_CNPJ")).toString().trimmed(), MascaraCNPJ),
        QString::number(sofg.mid(4, 2).toInt()) + QStringLiteral("º Sem. ") + sofg.left(4),
        OriginalOuRetificadora(linha.value(QStringLiteral("In_Retificadora")).toInt() != 0, 1),
        NomeSituacao(linha.value(QStringLiteral("In_Situacao_Especial")).toString()) +
            QLatin1Char(' '),
    };
    if (!evento.isEmpty() && evento != QLatin1String("00000000"))
        itens.append(
            InverteData(evento, 1).insert(4, QLatin1Char('/')).insert(2, QLatin1Char('/')));
    return itens.join(QuebraLinha);
}

int CriaNovaDeclaracao(const IdentidadeDeclaracao& identidade, int idOrigem, int resposta,
                       QString* erro) {
    RegistraRotina(QStringLiteral("CriaNovaDeclaracao"));
    const bool copia = resposta == Resposta::Sim && idOrigem != 0;
    const QString semestre = identidade.semestreAno.mid(4, 2);

    QList<std::pair<QString, QVariant>> valores = {
        {QStringLiteral("Nu_CNPJ"), identidade.cnpj},
        {QStringLiteral("In_sofg"), identidade.semestreAno},
        {QStringLiteral("In_Situacao_Especial"), identidade.situacaoEspecial},
        {QStringLiteral("Da_Evento"), identidade.dataEvento},
        {QStringLiteral("Da_Periodo_Inicial"), PeriodoInicialDeclaracao(semestre)},
        {QStringLiteral("Da_Periodo_Final"), PeriodoFinalDeclaracao(semestre, identidade)},
    };
    QSqlRecord representante;
    if (copia) {
        const QSqlRecord origem = LinhaPorId(QStringLiteral("DECLARACAO"), idOrigem);
        const bool semSegundoTrimestre = PeriodoTerminaNoPrimeiroTrimestre(
            identidade.semestreAno, valores.at(5).second.toString());
        for (const QString& coluna : ColunasCopiadasDeclaracao()) {
            if (origem.indexOf(coluna) < 0)
                continue;
            if (coluna == ColunaFormaTributacaoT2 && semSegundoTrimestre)
                valores.append({coluna, QStringLiteral("9")});
            else
                valores.append({coluna, origem.value(coluna)});
        }
        representante = LinhaPorId(QStringLiteral("REPRESENTANTE_RESPONSAVEL"), idOrigem);
    }

    QSqlDatabase banco = Banco();
    QSqlQuery consulta(banco);
    banco.transaction();
    bool ok = InsereLinha(QStringLiteral("DECLARACAO"), valores, consulta);
    const int id = ok ? consulta.lastInsertId().toInt() : 0;
    ok = ok && id != 0;
    if (ok) {
        QList<std::pair<QString, QVariant>> dadosRepresentante = {
            {QStringLiteral("id_declaracao"), id}};
        for (int i = 0; i < representante.count(); ++i) {
            const QString coluna = representante.fieldName(i);
            if (coluna.compare(QLatin1String("id_declaracao"), Qt::CaseInsensitive) != 0)
                dadosRepresentante.append({coluna, representante.value(i)});
        }
        ok = InsereLinha(QStringLiteral("REPRESENTANTE_RESPONSAVEL"), dadosRepresentante, consulta);
    }
    if (!ok) {
        if (erro)
            *erro = consulta.lastError().text();
        banco.rollback();
        return 0;
    }
    banco.commit();
    CarregaDeclaracao(id);
    return id;
}

bool ExisteDeclaracao(int idDeclaracao) {
    QSqlQuery consulta =
        Executa(Consulta(QStringLiteral("SELECT 1 FROM DECLARACAO WHERE id_declaracao = :id AND ") +
                         EstadoNormal)
                    .vincula(QStringLiteral(":id"), idDeclaracao));
    return consulta.next();
}

bool CarregaDeclaracao(int idDeclaracao) {
    const QSqlRecord linha = LinhaPorId(QStringLiteral("DECLARACAO"), idDeclaracao);
    if (linha.isEmpty())
        return false;
    RegDeclaracao().limpa();
    RegDeclaracao().carrega(linha);
    return true;
}

bool ExcluiDeclaracao(int idDeclaracao, QString* erro) {
    RegistraRotina(QStringLiteral("ExcluiDeclaracao"));
    QSqlQuery consulta =
        Executa(Consulta(QStringLiteral("DELETE FROM DECLARACAO WHERE id_declaracao = :id"))
                    .vincula(QStringLiteral(":id"), idDeclaracao));
    if (!consulta.isActive()) {
        if (erro)
            *erro = consulta.lastError().text();
        return false;
    }
    if (RegDeclaracao()->id == idDeclaracao)
        LimpaRegistrosCorrentes();
    return true;
}
