// Times the verification of pending issues on a declaration of many debts.
//
//   bench_verificacao [debts] [runs]
//
// Builds a temporary program directory from the build's template database, fills one
// declaration with the given number of debts (10 000 by default) of every group, some of
// them paid in quotas, and times VerificaPendencias: first on debts filled correctly, then
// on the same debts with a finding each (amount zero), which writes one ERRO row per debt.

#include "app/programa.h"
#include "debts/periodos.h"
#include "store/banco.h"
#include "store/moeda.h"
#include "validation/criticas_campos.h"
#include "validation/verificacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

const QString Raiz = QStringLiteral("11222333");

QString CNPJComDigitos(const QString& doze) {
    QString cnpj = doze;
    cnpj += CalculaDigitoMod11(cnpj, 13, 9);
    cnpj += CalculaDigitoMod11(cnpj, 14, 9);
    return cnpj;
}

bool Executa(QSqlQuery& consulta) {
    if (consulta.exec())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(consulta.lastError().text()));
    return false;
}

struct Modelo {
    const char* grupo;
    const char* receita;
    const char* periodicidade;
};

// Debts a company of presumed profit declares, by group.
const Modelo Modelos[] = {
    {"02", "056101", "M"}, {"02", "042201", "D"}, {"03", "109702", "M"}, {"04", "115001", "X"},
    {"06", "810901", "M"}, {"07", "217201", "M"}, {"09", "874101", "M"}, {"10", "409501", "M"},
    {"11", "595201", "M"}, {"01", "208901", "T"}, {"05", "237201", "T"}, {"12", "619001", "S"},
};

int InsereDeclaracao(int debitos) {
    QSqlQuery declaracao(Banco());
    declaracao.prepare(QStringLiteral(
        "INSERT INTO DECLARACAO (Nu_CNPJ, No_Nome_Empresarial, In_sofg, In_Situacao_Especial, "
        "Da_Evento, Da_Periodo_Inicial, Da_Periodo_Final, In_Qualificacao, In_Forma_Tributacao_T1, "
        "In_Forma_Tributacao_T2, Co_Natureza_Juridica, No_Logradouro, No_Municipio, "
        "Co_UF_Logradouro, Nu_CEP_UF_Logradouro, In_RET_Afetacao) VALUES ('11222333000181', "
        "'Comércio Exemplar Ltda', '200901', '0', '00000000', '0101', '3006', '08', '2', '2', "
        "'2062', 'Rua das Palmeiras', 'Brasília', 'DF', '70000000', 1)"));
    if (!Executa(declaracao))
        return 0;
    const int id = declaracao.lastInsertId().toInt();
    QSqlQuery representante(Banco());
    representante.prepare(QStringLiteral(
        "INSERT INTO REPRESENTANTE_RESPONSAVEL (id_declaracao, No_Representante, "
        "Nu_CPF_Representante, No_Responsavel, Nu_CPF_Responsavel) VALUES (:id, 'Fulano de Tal', "
        "'11144477735', 'Beltrano Contador', '52998224725')"));
    representante.bindValue(QStringLiteral(":id"), id);
    if (!Executa(representante))
        return 0;

    QSqlQuery debito(Banco());
    debito.prepare(QStringLiteral(
        "INSERT INTO DEBITO (id_declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, "
        "In_Periodicidade, No_Pa, In_Dia_Apuracao, In_Mes_Apuracao, In_Ano_Apuracao, "
        "Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, Nu_Qtd_Quotas, In_saldo_quotas, Va_Debito) "
        "VALUES (:id, '1', :grupo, :receita, :periodicidade, :pa, :dia, :mes, '2009', "
        ":estabelecimento, :incorporacao, :quotas, :emQuotas, :valor)"));
    QSqlQuery quota(Banco());
    quota.prepare(QStringLiteral("INSERT INTO QUOTA (id_debito, Nu_Quota, In_Grupo_Tributo, "
                                 "Co_Receita) VALUES (:debito, :numero, :grupo, :receita)"));
    const QStringList meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"),
                               QStringLiteral("Março"),   QStringLiteral("Abril"),
                               QStringLiteral("Maio"),    QStringLiteral("Junho")};
    for (int i = 0; i < debitos; ++i) {
        const Modelo& m = Modelos[i % std::size(Modelos)];
        const QString periodicidade = QString::fromLatin1(m.periodicidade);
        const int serie = i / int(std::size(Modelos));
        const int mes = periodicidade == u"T" ? 1 + serie % 2 : 1 + serie % 6;
        const QString textoMes = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        QString dia = QStringLiteral("00");
        if (periodicidade == u"D")
            dia = QStringLiteral("%1").arg(1 + serie % 28, 2, 10, QLatin1Char('0'));
        else if (periodicidade == u"X")
            dia = QStringLiteral("%1").arg(1 + serie % 3, 2, 10, QLatin1Char('0'));
        else if (periodicidade == u"S")
            dia = QStringLiteral("%1").arg(1 + serie % 4, 2, 10, QLatin1Char('0'));
        // Establishments and incorporations vary so that the debts stay distinct.
        const QString ordem = QStringLiteral("%1").arg(2 + serie % 9000, 4, 10, QLatin1Char('0'));
        const QString cnpj = CNPJComDigitos(Raiz + ordem);
        const bool emQuotas = periodicidade == u"T" && serie % 10 == 0;
        const QString pa = MontaNoPa(
            dia, QStringLiteral("DSXQM").contains(periodicidade) ? meses.at(mes - 1) : textoMes,
            QStringLiteral("2009"), periodicidade);

        debito.bindValue(QStringLiteral(":id"), id);
        debito.bindValue(QStringLiteral(":grupo"), QString::fromLatin1(m.grupo));
        debito.bindValue(QStringLiteral(":receita"), QString::fromLatin1(m.receita));
        debito.bindValue(QStringLiteral(":periodicidade"), periodicidade);
        debito.bindValue(QStringLiteral(":pa"), pa);
        debito.bindValue(QStringLiteral(":dia"), dia);
        debito.bindValue(QStringLiteral(":mes"), textoMes);
        debito.bindValue(QStringLiteral(":estabelecimento"),
                         QString::fromLatin1(m.grupo) == u"03" ||
                                 QString::fromLatin1(m.grupo) == u"09"
                             ? cnpj.mid(8)
                             : QString());
        debito.bindValue(QStringLiteral(":incorporacao"),
                         QString::fromLatin1(m.grupo) == u"10" ? cnpj : QString());
        debito.bindValue(QStringLiteral(":quotas"), emQuotas ? QStringLiteral("2") : QString());
        debito.bindValue(QStringLiteral(":emQuotas"), emQuotas ? 1 : 0);
        debito.bindValue(QStringLiteral(":valor"), Moeda::deCentavos(500000 + i).toVariant());
        if (!Executa(debito))
            return 0;
        if (emQuotas) {
            const qlonglong idDebito = debito.lastInsertId().toLongLong();
            for (const char* numero : {"1", "2"}) {
                quota.bindValue(QStringLiteral(":debito"), idDebito);
                quota.bindValue(QStringLiteral(":numero"), QString::fromLatin1(numero));
                quota.bindValue(QStringLiteral(":grupo"), QString::fromLatin1(m.grupo));
                quota.bindValue(QStringLiteral(":receita"), QString::fromLatin1(m.receita));
                if (!Executa(quota))
                    return 0;
            }
        }
    }
    return id;
}

// Runs the verification and returns the fastest and the median time in milliseconds.
std::pair<qint64, qint64> Cronometra(int id, int vezes, int& linhas) {
    QList<qint64> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        linhas = VerificaPendencias(id).value_or(-1);
        tempos << relogio.elapsed();
    }
    std::sort(tempos.begin(), tempos.end());
    return {tempos.first(), tempos.at(tempos.size() / 2)};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    const int debitos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;

    QTemporaryDir diretorio;
    const QString modelo = QDir(QStringLiteral(BRAX_BUILD_PROGRAM_DIR)).filePath(NomeBancoModelo);
    const QString banco = QDir(diretorio.path()).filePath(NomeBancoDados);
    if (!QFile::copy(modelo, banco)) {
        std::fprintf(stderr, "no template database at %s\n", qPrintable(modelo));
        return 1;
    }
    QFile(banco).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Programa().diretorioPrograma = diretorio.path();
    if (!AbreArquivoBanco(banco))
        return 1;

    QElapsedTimer preparo;
    preparo.start();
    Banco().transaction();
    const int id = InsereDeclaracao(debitos);
    Banco().commit();
    if (id == 0)
        return 1;
    QTextStream saida(stdout);
    saida << debitos << " debts inserted in " << preparo.elapsed() << " ms\n";

    int linhas = 0;
    auto [minimo, mediana] = Cronometra(id, vezes, linhas);
    saida << "correct debts:     " << linhas << " rows of ERRO, fastest " << minimo
          << " ms, median " << mediana << " ms over " << vezes << " runs\n";

    QSqlQuery zera(Banco());
    zera.exec(QStringLiteral("UPDATE DEBITO SET Va_Debito = 0"));
    std::tie(minimo, mediana) = Cronometra(id, vezes, linhas);
    saida << "a finding a debt:  " << linhas << " rows of ERRO, fastest " << minimo
          << " ms, median " << mediana << " ms over " << vezes << " runs\n";
    return 0;
}
