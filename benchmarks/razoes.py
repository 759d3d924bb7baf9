#!/usr/bin/env python3
"""Runs the benchmarks and the memory probe; prints each step against its
bare-Qt floor (X / X_Floor) and the resident memory against its bound.

    python3 benchmarks/razoes.py [build folder] [-- benchmark options]

Every step is repeated ten times, in random order, and the
median of the repetitions is used. Run it on a quiet machine (see uptime).
"""
import json
import os
import subprocess
import sys
import tempfile

# The most each step may take, as a multiple of its floor.
LIMITES = {"PrimeiraExibicao": 1.3, "NovaExibicao": 1.0}
LIMITE_PADRAO = 1.2
FOLGA_DE_MEMORIA_KB = 10 * 1024


def roda_benchmarks(pasta, extra):
    with tempfile.NamedTemporaryFile(suffix=".json") as saida:
        comando = [os.path.join(pasta, "benchmarks", "tarvel_benchmark"),
                   "--benchmark_repetitions=10",
                   "--benchmark_enable_random_interleaving=true",
                   "--benchmark_out_format=json",
                   "--benchmark_out=" + saida.name] + extra
        subprocess.run(comando, check=True, stdout=subprocess.DEVNULL)
        dados = json.load(open(saida.name))
    medianas = {}
    # In the order the program registers them, whatever order they ran in.
    for b in sorted(dados["benchmarks"], key=lambda b: b["family_index"]):
        if b.get("aggregate_name") == "median":
            nome = b["run_name"].split("/")[0]
            medianas[nome] = b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]]
    return medianas


def mostra_razoes(medianas):
    print(f"{'Step':28} {'ours ms':>9} {'floor ms':>9} {'ratio':>6} {'goal':>5}")
    for nome, tempo in medianas.items():
        if nome.endswith("_Floor") or nome + "_Floor" not in medianas:
            continue
        piso = medianas[nome + "_Floor"]
        razao = tempo / piso
        limite = LIMITES.get(nome, LIMITE_PADRAO)
        marca = "ok" if razao <= limite else "OVER"
        print(f"{nome:28} {tempo:9.2f} {piso:9.2f} {razao:6.2f} {limite:5.1f} {marca}")


def le_sonda(pasta, modo, molde):
    saida = subprocess.run([os.path.join(pasta, "benchmarks", "tarvel_sonda"), modo, molde],
                           check=True, capture_output=True, text=True).stdout
    return {k: int(v) for k, v in (linha.split() for linha in saida.splitlines())}


def mostra_memoria(pasta):
    with tempfile.TemporaryDirectory() as runtime:
        os.environ["XDG_RUNTIME_DIR"] = runtime
        molde = os.path.join(runtime, "molde")
        nosso = le_sonda(pasta, "memoria", molde)
        puro = le_sonda(pasta, "memoria-floor", molde)
    limite = puro["rss_kb"] + nosso["bytes_das_paginas_kb"] + FOLGA_DE_MEMORIA_KB
    print()
    print(f"Memory after every page ({nosso['paginas']} holders) and window:")
    print(f"  program RSS           {nosso['rss_kb'] / 1024:8.1f} MB")
    print(f"  bare program RSS      {puro['rss_kb'] / 1024:8.1f} MB")
    print(f"  pages at 3 bytes/px   {nosso['bytes_das_paginas_kb'] / 1024:8.1f} MB")
    print(f"  bound (bare + pages + 10 MB) {limite / 1024:.1f} MB: "
          f"{'ok' if nosso['rss_kb'] <= limite else 'OVER'} "
          f"({(nosso['rss_kb'] - limite) / 1024:+.1f} MB)")


def main():
    argumentos = sys.argv[1:]
    extra = []
    if "--" in argumentos:
        extra = argumentos[argumentos.index("--") + 1:]
        argumentos = argumentos[:argumentos.index("--")]
    pasta = argumentos[0] if argumentos else "build"
    print("load average:", " ".join(f"{x:.2f}" for x in os.getloadavg()))
    mostra_razoes(roda_benchmarks(pasta, extra))
    mostra_memoria(pasta)


if __name__ == "__main__":
    main()
