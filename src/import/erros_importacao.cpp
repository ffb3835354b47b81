#include "import/erros_importacao.h"

#include "base/messages.h"
#include "delivery/leiaute_fixo.h"
#include "store/banco.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"

#include <QSqlQuery>

namespace {

const QString FichasComRegistro = QStringLiteral("01 02 03 10 11 12 13 14 15 16 30 31 32 33");

bool EFichaConhecida(const QString& tipo) {
    return tipo.size() >= 3 && tipo.at(0) == QLatin1Char('R') &&
           FichasComRegistro.split(QLatin1Char(' ')).contains(tipo.mid(1, 2));
}

QString DescricaoFicha(const QString& nuFicha) {
    ConsultaSQL consulta{QStringLiteral("SELECT No_Descricao FROM DIC_FICHAS WHERE Nu_Ficha = :f"),
                         {}};
    consulta.vincula(QStringLiteral(":f"), nuFicha);
    QSqlQuery resultado = Executa(consulta);
    return resultado.next() ? resultado.value(0).toString().trimmed() : QString();
}

QString DescricaoCampo(const QString& nuFicha, int campo) {
    ConsultaSQL consulta{QStringLiteral("SELECT No_Descricao FROM DIC_LINHAS WHERE Nu_Ficha = :f "
                                        "AND In_Tipo_Apresentacao = 3 AND Nu_Linha_Corrida = :c"),
                         {}};
    consulta.vincula(QStringLiteral(":f"), nuFicha);
    consulta.vincula(QStringLiteral(":c"), campo);
    QSqlQuery resultado = Executa(consulta);
    return resultado.next() ? resultado.value(0).toString().trimmed() : QString();
}

QString DescricaoCampoHeader(int campo) {
    const QList<CampoFixo>& campos = CamposHeader();
    return campo >= 1 && campo <= campos.size() ? campos.at(campo - 1).descricao : QString();
}

} // namespace

void GravaErroImportacao(EstadoImportacao& estado, const QString& tipoRegistro,
                         const QString& campo, const QString& codigo, const QString& grupo,
                         const QString& receita, const QString& pa, const QString& estabelecimento,
                         const QString& formato, const QString& valor1, const QString& valor2,
                         const QString& quota) {
    AchadoImportacao achado;
    achado.sequencia = estado.numeroRegistro();
    const bool header = tipoRegistro.startsWith(QLatin1String("BRA"));
    achado.pasta = header ? QStringLiteral("BRAXS") : tipoRegistro;
    if (header)
        achado.ficha = QStringLiteral("Header da Declaração");
    else if (tipoRegistro.startsWith(QLatin1String("T9")))
        achado.ficha = QStringLiteral("Trailler da Declaração");
    else if (EFichaConhecida(tipoRegistro))
        achado.ficha = DescricaoFicha(tipoRegistro.mid(1, 2));
    else
        achado.ficha = QStringLiteral("Não se aplica");

    const int numeroCampo = campo.toInt();
    achado.campo = QString::number(numeroCampo);
    if (numeroCampo != 0) {
        achado.credito = QStringLiteral("Campo ") +
                         QString::number(numeroCampo).rightJustified(2, QLatin1Char('0'));
        QString descricao;
        if (header)
            descricao = DescricaoCampoHeader(numeroCampo);
        else if (EFichaConhecida(tipoRegistro))
            descricao = DescricaoCampo(tipoRegistro.mid(1, 2), numeroCampo);
        if (!achado.ficha.isEmpty() && !descricao.isEmpty())
            achado.credito += QStringLiteral(" \r\n") + descricao;
    }
    achado.codigo = codigo;
    achado.classe = ClasseMensagem(codigo).trimmed();
    if (achado.classe.isEmpty())
        achado.classe = QStringLiteral("1");
    achado.texto = MensagemTexto(codigo, {valor1, valor2});
    achado.pa = pa;
    achado.receita = receita;
    achado.estabelecimento = estabelecimento;
    achado.quota = quota;
    achado.grupo = grupo;
    if (grupo == u"999") {
        ConsultaSQL consulta{QStringLiteral("SELECT In_Grupo_Tributo FROM TRIBUTO WHERE "
                                            "Co_Receita = :r"),
                             {}};
        consulta.vincula(QStringLiteral(":r"), receita);
        QSqlQuery resultado = Executa(consulta);
        achado.grupo = resultado.next() ? resultado.value(0).toString() : QStringLiteral("00");
    }
    achado.nomeGrupo = GrupoTributo(4, achado.grupo);
    achado.formato =
        (achado.grupo == u"03" || achado.grupo == u"09") ? QStringLiteral("09") : formato;
    estado.achados.append(achado);
}

void AchadoNoCampo(EstadoImportacao& estado, int campo, const QString& codigo) {
    GravaErroImportacao(estado, estado.tipoRegistro, QString::number(campo), codigo);
    estado.statusRegistro = false;
}

int GravaAchados(const EstadoImportacao& estado) {
    if (estado.achados.isEmpty())
        return 0;
    QSqlDatabase banco = Banco();
    const bool transacao = banco.transaction();
    QSqlQuery comando(banco);
    comando.prepare(QStringLiteral(
        "INSERT INTO ERRO (Co_Sequencia, No_Pasta, NO_FICHA, Nu_Ficha, NO_CREDITO, Nu_Mensagem, "
        "In_Mensagem, No_Mensagem, No_Pa, Co_Receita, Nu_CNPJ_Estabelecimento, In_Grupo_Tributo, "
        "co_grupo_tributo, In_Tipo_Formato_Mensagem, Nu_Quota) VALUES (:seq, :pasta, :ficha, "
        ":campo, :credito, :codigo, :classe, :texto, :pa, :receita, :estab, :grupo, :nomegrupo, "
        ":formato, :quota)"));
    int gravados = 0;
    for (const AchadoImportacao& a : estado.achados) {
        comando.bindValue(QStringLiteral(":seq"), a.sequencia);
        comando.bindValue(QStringLiteral(":pasta"), a.pasta);
        comando.bindValue(QStringLiteral(":ficha"), a.ficha);
        comando.bindValue(QStringLiteral(":campo"), a.campo);
        comando.bindValue(QStringLiteral(":credito"), a.credito);
        comando.bindValue(QStringLiteral(":codigo"), a.codigo);
        comando.bindValue(QStringLiteral(":classe"), a.classe);
        comando.bindValue(QStringLiteral(":texto"), a.texto);
        comando.bindValue(QStringLiteral(":pa"), a.pa);
        comando.bindValue(QStringLiteral(":receita"), a.receita);
        comando.bindValue(QStringLiteral(":estab"), a.estabelecimento);
        comando.bindValue(QStringLiteral(":grupo"), a.grupo);
        comando.bindValue(QStringLiteral(":nomegrupo"), a.nomeGrupo);
        comando.bindValue(QStringLiteral(":formato"), a.formato);
        comando.bindValue(QStringLiteral(":quota"), a.quota);
        if (comando.exec())
            ++gravados;
    }
    if (transacao)
        banco.commit();
    return gravados;
}
