#!/bin/sh
# Times braxs on sample declarations of growing size and compares each step with a floor for
# the same data, printing the ratio: the import with inserting the same rows through the
# sqlite3 shell in one transaction; the verification with reading every row of the
# declaration with whole-table SELECTs in the sqlite3 shell; the write with that reading plus
# copying the file and computing its checksum.
#
#   bench/braxs/executa.sh [PASTA_DE_COMPILACAO] [CREDITOS_POR_DEBITO] [TAMANHOS...]
#
# Defaults: the build directory of scripts/run and scripts/test, 2 credits per debt, 100 1000 10000 debts.
# Each step and each floor runs REPETICOES times (3 unless set), in rounds that take each one
# in turn, and the best time is kept, so that a moment of load on the machine does not
# decide a ratio.
set -eu

raiz=$(cd "$(dirname "$0")/../.." && pwd)
compilacao=${1:-$raiz/build}
creditos=${2:-2}
[ $# -ge 2 ] && shift 2 || shift $#
tamanhos=${*:-100 1000 10000}
programa=$compilacao/bin
braxs=$programa/braxs

[ -x "$braxs" ] || { echo "braxs não encontrado em $programa; compile antes." >&2; exit 2; }
if [ ! -x /usr/bin/time ]; then
    if [ "$(id -u)" = 0 ]; then apt-get install -y -q time >/dev/null
    else sudo apt-get install -y -q time >/dev/null; fi
fi
command -v sqlite3 >/dev/null || { echo "sqlite3 é necessário." >&2; exit 2; }

repeticoes=${REPETICOES:-3}
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

nova_pasta() {
    mkdir -p "$1"
    for f in BRAXSemestral14.ini BRAXSemestral14.mdw BRAXSemestral14_modelo.mdb; do
        cp "$programa/$f" "$1/"
    done
}

# Runs a command under /usr/bin/time -v; prints "seconds peak_MB".  The seconds are taken
# around it to the millisecond (time itself gives hundredths, too coarse for steps of a
# tenth of a second).
medida() {
    saida=$trabalho/time.txt
    inicio=$(date +%s%N)
    /usr/bin/time -v -o "$saida" "$@" >"$trabalho/stdout.txt" 2>"$trabalho/stderr.txt" || {
        echo "falhou: $*" >&2; cat "$trabalho/stderr.txt" >&2; exit 1; }
    fim=$(date +%s%N)
    awk -F': ' -v ns=$((fim - inicio)) '
        /Maximum resident set size/ { m = $2 / 1024 }
        END { printf "%.3f %.0f", ns / 1e9, m }' "$saida"
}

# Runs a command once after the preparation given first (untimed, "" for none) and keeps
# its measure under a step's name; melhor prints the best seconds and the largest peak MB
# of a step's runs.
mede_passo() {
    passo=$1; preparo=$2; shift 2
    eval "$preparo"
    medida "$@" >>"$trabalho/medidas-$passo"
    echo >>"$trabalho/medidas-$passo"
}
melhor() {
    awk 'NF { if (s == "" || $1 < s) s = $1; if ($2 > m) m = $2 }
         END { printf "%.3f %.0f", s, m }' "$trabalho/medidas-$1"
}

# The rows of one declaration as INSERT statements for a fresh database.
exporta_sql() {
    banco=$1; id=$2; destino=$3
    {
        echo "PRAGMA foreign_keys=ON;"
        echo "BEGIN;"
        sqlite3 "$banco" <<SQL
.mode insert DECLARACAO
SELECT * FROM DECLARACAO WHERE id_declaracao = $id;
.mode insert REPRESENTANTE_RESPONSAVEL
SELECT * FROM REPRESENTANTE_RESPONSAVEL WHERE id_declaracao = $id;
.mode insert DEBITO
SELECT * FROM DEBITO WHERE id_declaracao = $id;
.mode insert QUOTA
SELECT * FROM QUOTA WHERE id_debito IN (SELECT id_debito FROM DEBITO WHERE id_declaracao = $id);
SQL
        for t in PAGAMENTO_COM_DARF COMPENSACAO_COM_DARF COMPENSACAO_SEM_DARF DEDUCAO_COM_DARF \
                 SUSPENSAO PARCELAMENTO_FORMALIZADO; do
            printf '.mode insert %s\nSELECT * FROM %s WHERE id_debito IN (SELECT id_debito FROM DEBITO WHERE id_declaracao = %s);\n' \
                "$t" "$t" "$id" | sqlite3 "$banco"
        done
        for t in QUOTA_PAGAMENTO_COM_DARF QUOTA_COMPENSACAO_COM_DARF QUOTA_COMPENSACAO_SEM_DARF; do
            printf '.mode insert %s\nSELECT * FROM %s WHERE id_quota IN (SELECT id_quota FROM QUOTA JOIN DEBITO USING (id_debito) WHERE id_declaracao = %s);\n' \
                "$t" "$t" "$id" | sqlite3 "$banco"
        done
        echo "COMMIT;"
    } >"$destino"
}

echo "braxs: $braxs ($creditos crédito(s) por débito, melhor de $repeticoes)"
echo
# The reading floor: every row of the declaration's tables, read by the sqlite3 shell.
leitura_sql() {
    id=$1
    echo "SELECT * FROM DECLARACAO WHERE id_declaracao = $id;"
    echo "SELECT * FROM REPRESENTANTE_RESPONSAVEL WHERE id_declaracao = $id;"
    echo "SELECT * FROM DEBITO WHERE id_declaracao = $id;"
    echo "SELECT * FROM QUOTA WHERE id_debito IN (SELECT id_debito FROM DEBITO WHERE id_declaracao = $id);"
    for t in PAGAMENTO_COM_DARF COMPENSACAO_COM_DARF COMPENSACAO_SEM_DARF DEDUCAO_COM_DARF \
             SUSPENSAO PARCELAMENTO_FORMALIZADO; do
        echo "SELECT * FROM $t WHERE id_debito IN (SELECT id_debito FROM DEBITO WHERE id_declaracao = $id);"
    done
    for t in QUOTA_PAGAMENTO_COM_DARF QUOTA_COMPENSACAO_COM_DARF QUOTA_COMPENSACAO_SEM_DARF; do
        echo "SELECT * FROM $t WHERE id_quota IN (SELECT id_quota FROM QUOTA JOIN DEBITO USING (id_debito) WHERE id_declaracao = $id);"
    done
}

razao() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else printf "-" }'; }

echo "| débitos | linhas no banco | arquivo (KB) | importar s / MB | piso s | razão | verificar s / MB | piso s | razão | gravar s / MB | piso s | razão |"
echo "|---:|---:|---:|---|---:|---:|---|---:|---:|---|---:|---:|"
for n in $tamanhos; do
    origem=$trabalho/origem-$n
    nova_pasta "$origem"
    id=$("$braxs" --dir "$origem" exemplo --debitos "$n" --creditos "$creditos")

    entrega=$trabalho/entrega-$n
    # One write, untimed, gives the file the other steps use.
    "$braxs" --dir "$origem" gravar "$id" --destino "$entrega" >"$trabalho/arquivo.txt" 2>/dev/null
    gravado=$(cat "$trabalho/arquivo.txt")
    mkdir -p "$trabalho/arquivo-$n"
    arquivo=$trabalho/arquivo-$n/$(basename "$gravado")
    cp "$gravado" "$arquivo"
    leitura_sql "$id" >"$trabalho/leitura-$n.sql"
    exporta_sql "$origem/BRAXSemestral14.mdb" "$id" "$trabalho/linhas-$n.sql"
    linhas=$(grep -c '^INSERT' "$trabalho/linhas-$n.sql")
    destino=$trabalho/destino-$n
    piso=$trabalho/piso-$n.mdb
    rm -f "$trabalho"/medidas-*

    # Each step and each floor runs once a round, in turn, so that a verb and its floor meet
    # the machine in the same moments; each import goes into a fresh working database.
    rodada=0
    while [ "$rodada" -lt "$repeticoes" ]; do
        mede_passo verificar "" "$braxs" --dir "$origem" verificar "$id"
        mede_passo gravar 'rm -rf "$entrega"' "$braxs" --dir "$origem" gravar "$id" --destino "$entrega"
        mede_passo leitura "" sh -c 'sqlite3 "$1" < "$2" > /dev/null' sh "$origem/BRAXSemestral14.mdb" "$trabalho/leitura-$n.sql"
        mede_passo copia "" sh -c 'cat "$1" > "$2" && cksum "$2" > /dev/null' sh "$arquivo" "$trabalho/copia-$n.dec"
        mede_passo importar 'rm -rf "$destino"; nova_pasta "$destino"; "$braxs" --dir "$destino" listar >/dev/null 2>&1' \
            "$braxs" --dir "$destino" importar "$arquivo"
        mede_passo piso_importar 'cp "$programa/BRAXSemestral14_modelo.mdb" "$piso"' sh -c 'sqlite3 "$1" < "$2"' sh "$piso" "$trabalho/linhas-$n.sql"
        rodada=$((rodada + 1))
    done

    set -- $(melhor verificar); verificar="$1 / $2"; t_verificar=$1
    set -- $(melhor gravar); gravar="$1 / $2"; t_gravar=$1
    set -- $(melhor leitura); p_leitura=$1
    set -- $(melhor copia); p_copia=$1
    p_gravar=$(awk -v a="$p_leitura" -v b="$p_copia" 'BEGIN { printf "%.3f", a + b }')
    set -- $(melhor importar); importar="$1 / $2"; t_importar=$1
    set -- $(melhor piso_importar); p_importar=$1

    tamanho=$(( $(wc -c <"$arquivo") / 1024 ))
    echo "| $n | $linhas | $tamanho | $importar | $p_importar | $(razao "$t_importar" "$p_importar") | $verificar | $p_leitura | $(razao "$t_verificar" "$p_leitura") | $gravar | $p_gravar | $(razao "$t_gravar" "$p_gravar") |"
done
