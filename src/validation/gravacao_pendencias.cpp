#include "validation/gravacao_pendencias.h"

#include "base/messages.h"
#include "store/banco.h"
#include "store/consulta_sql.h"
#include "validation/periodos.h"
#include "validation/referencias_verificacao.h"

#include <QSqlError>

namespace {

const QString GrupoPelaReceita = QStringLiteral("999");
const QString GrupoDeducaoPis = QStringLiteral("PIS-Dedução");
const QString GrupoPis = QStringLiteral("06");

QSqlQuery Prepara(const QString& texto) {
    QSqlQuery consulta(Banco());
    consulta.setForwardOnly(true);
    consulta.prepare(texto);
    return consulta;
}

// Empty values are stored as empty texts, not as NULL, so that the rows compare and sort
// alike whatever column a rule left out.
QVariant Texto(const QString& valor) {
    return valor.isNull() ? QVariant(QStringLiteral("")) : QVariant(valor);
}

int Conta(const QString& texto) {
    QSqlQuery consulta = Executa({texto, {}});
    return consulta.next() ? consulta.value(0).toInt() : 0;
}

} // namespace

EscritorPendencias::EscritorPendencias(int idDeclaracao, const ReferenciasVerificacao& referencias)
    : m_idDeclaracao(idDeclaracao), m_referencias(referencias),
      m_insercao(Prepara(QStringLiteral(
          "INSERT INTO ERRO (id_declaracao, Nu_Botao, No_Pasta, Nu_Ficha, NO_FICHA, Nu_Mensagem, "
          "In_Mensagem, No_Mensagem, No_Pa, No_Pa_Invertido, In_Grupo_Tributo, co_grupo_tributo, "
          "Co_Receita, Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, NO_CREDITO, "
          "In_Tipo_Formato_Mensagem, Nu_Quota) VALUES (:id, :botao, :pasta, :ficha, :nomeFicha, "
          ":codigo, :classe, :texto, :pa, :paInvertido, :grupo, :nomeGrupo, :receita, "
          ":estabelecimento, :incorporacao, :credito, :formato, :quota)"))),
      m_pasta(Prepara(QStringLiteral("SELECT No_Pasta FROM DIC_PASTAS WHERE Nu_Pasta = :numero"))),
      m_ficha(Prepara(QStringLiteral(
          "SELECT No_Descricao_Impressao FROM DIC_FICHAS WHERE Nu_Ficha = :numero"))) {}

const EscritorPendencias::Catalogo& EscritorPendencias::mensagem(const QString& codigo) {
    auto encontrado = m_catalogo.find(codigo);
    if (encontrado == m_catalogo.end()) {
        // A code the catalogue lacks still gives a row, as a warning.
        QString classe = ClasseMensagem(codigo);
        if (classe.isEmpty())
            classe = QStringLiteral("1");
        encontrado = m_catalogo.insert(codigo, {TextoMensagem(codigo), classe});
    }
    return *encontrado;
}

QString EscritorPendencias::nome(QHash<QString, QString>& cache, QSqlQuery& consulta,
                                 const QString& numero) {
    auto encontrado = cache.find(numero);
    if (encontrado == cache.end()) {
        QString nome;
        consulta.bindValue(QStringLiteral(":numero"), numero);
        if (consulta.exec() && consulta.next())
            nome = consulta.value(0).toString();
        consulta.finish();
        encontrado = cache.insert(numero, nome);
    }
    return *encontrado;
}

void EscritorPendencias::grava(const DestinoPendencia& destino, const QString& codigo,
                               const QStringList& valores, const QString& descricaoCredito) {
    QString grupo = destino.grupo;
    QString formato = destino.formato;
    // Groups whose debts are told apart by establishment or incorporation.
    if (grupo == u"03" || grupo == u"09" || grupo == u"10")
        formato = FormatoIdentificado;
    if (grupo == GrupoPelaReceita)
        grupo = m_referencias.receitas.value(destino.receita).grupo;
    // Rows of PIS deductions belong to the PIS group and show its name.
    if (grupo == GrupoDeducaoPis)
        grupo = GrupoPis;
    const QString nomeGrupo = m_referencias.gruposTributo.value(grupo);

    const Catalogo& catalogo = mensagem(codigo);
    const QString& id = destino.identificador;

    QSqlQuery& q = m_insercao;
    q.bindValue(QStringLiteral(":id"), m_idDeclaracao);
    q.bindValue(QStringLiteral(":botao"), Texto(destino.pasta));
    q.bindValue(QStringLiteral(":pasta"), Texto(nome(m_pastas, m_pasta, destino.pasta)));
    q.bindValue(QStringLiteral(":ficha"), Texto(destino.ficha));
    q.bindValue(QStringLiteral(":nomeFicha"), Texto(nome(m_fichas, m_ficha, destino.ficha)));
    q.bindValue(QStringLiteral(":codigo"), Texto(codigo));
    q.bindValue(QStringLiteral(":classe"), Texto(catalogo.classe));
    q.bindValue(QStringLiteral(":texto"), Texto(PreencheMensagem(catalogo.texto, valores)));
    q.bindValue(QStringLiteral(":pa"), Texto(destino.periodo));
    q.bindValue(QStringLiteral(":paInvertido"),
                Texto(PeriodSortKey(destino.periodo, m_referencias.mesPorNome)));
    q.bindValue(QStringLiteral(":grupo"), Texto(grupo));
    q.bindValue(QStringLiteral(":nomeGrupo"), Texto(nomeGrupo));
    q.bindValue(QStringLiteral(":receita"), Texto(destino.receita));
    q.bindValue(QStringLiteral(":estabelecimento"), Texto(id.size() == 6 ? id : QString()));
    q.bindValue(QStringLiteral(":incorporacao"), Texto(id.size() == 14 ? id : QString()));
    q.bindValue(QStringLiteral(":credito"), Texto(descricaoCredito));
    q.bindValue(QStringLiteral(":formato"), Texto(formato));
    q.bindValue(QStringLiteral(":quota"), Texto(valores.value(0).left(1)));
    if (!q.exec() && m_erro.isEmpty()) {
        m_erro = q.lastError().text();
        m_numeroErro = q.lastError().nativeErrorCode().toInt();
    }
}

bool LimpaPendencias() {
    QSqlQuery consulta = Executa({QStringLiteral("DELETE FROM ERRO"), {}});
    return consulta.isActive();
}

int QtdPendencias() {
    return Conta(QStringLiteral("SELECT COUNT(*) FROM ERRO"));
}

int QtdErros() {
    return Conta(QStringLiteral("SELECT COUNT(*) FROM ERRO WHERE In_Mensagem IN ('2', '3')"));
}

int QtdAvisos() {
    return Conta(QStringLiteral("SELECT COUNT(*) FROM ERRO WHERE In_Mensagem IN ('1', '4', '5')"));
}

bool ClasseDeErro(const QString& classe) {
    return classe == u"2" || classe == u"3";
}
