# Checks shared by the package tests (sourced): what the Debian package and
# the binary archive both install below their prefix (/usr, or the archive's
# folder), checked where they were unpacked.
#
# Each check calls fail, which counts; finish ends the test.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {  # finish SUMMARY
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "$1"
}

# The files below the prefix that every package holds, relative to it.
shared_files() {  # shared_files SOURCE_DIR
  local source=$1 doc=share/doc/mirel
  printf '%s\n' bin/mirel share/man/man1/mirel.1.gz share/bash-completion/completions/mirel
  for example in "$source"/examples/*; do echo "$doc/examples/${example##*/}"; done
  (cd "$source" && find workflow -type f ! -path '*/__pycache__/*') | sed 's|^|share/mirel/|'
}

# Exactly the expected files below a folder.
check_files() {  # check_files FOLDER EXPECTED-LIST
  local installed
  installed=$(cd "$1" && find . -type f -printf '%P\n' | sort)
  [ "$installed" = "$(sort <<<"$2")" ] ||
    fail "installed files differ from those expected:$(diff <(sort <<<"$2") <(echo "$installed") | grep '^[<>]')"
}

# The command, man page, completion and workflow installed below PREFIX:
# the command on the installed examples gives what the build's command
# gives; man shows the page without a warning; the completion loads; the
# workflow runs from where it is, when Snakemake is there.
check_prefix() {  # check_prefix PREFIX VERSION BUILT_MIREL SOURCE_DIR SCRATCH
  local prefix=$1 version=$2 built_mirel=$3 source=$4 scratch=$5
  local doc=$prefix/share/doc/mirel mirel=$prefix/bin/mirel
  "$mirel" --version | grep -qx "mirel $version" || fail "mirel --version: $("$mirel" --version)"
  local run words file installed_output
  for run in "satellite.dna" "--all --format tsv three-repeats.fa" "--type Protein collagen-like.protein"; do
    read -r -a words <<<"$run"
    file=${words[-1]}
    words[-1]=$doc/examples/$file
    installed_output=$("$mirel" "${words[@]}" 2>&1) || fail "the installed mirel failed on $run: $installed_output"
    words[-1]=$source/examples/$file
    [ "$installed_output" = "$("$built_mirel" "${words[@]}" 2>&1)" ] ||
      fail "mirel $run: the installed command's output differs"
  done
  "$mirel" "$doc/examples/satellite.dna" | grep -q "Start Position:  61" || fail "no region at 61 in satellite.dna"

  # The man page: no warning, the sections written by hand included.
  if MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/mirel.1.gz" >"$scratch/man.txt" 2>"$scratch/man.err"; then
    [ ! -s "$scratch/man.err" ] || fail "man --warnings: $(cat "$scratch/man.err")"
    local text
    for text in "mirel - find approximate tandem repeats" "Without --all, each record" "--max-buffer" \
      "EXIT STATUS" "EXAMPLES" "SEE ALSO" "mirel $version"; do
      grep -qF -- "$text" <(sed 's/  */ /g' "$scratch/man.txt") || fail "the man page lacks \"$text\""
    done
  else
    fail "man could not show the man page: $(cat "$scratch/man.err")"
  fi

  # The completion loads and registers itself.
  bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" && complete -p mirel' _ \
    "$prefix/share/bash-completion/completions/mirel" | grep -q -- '-F _mirel' || fail "the completion does not load"

  # The workflow, run from where it is installed with the installed command.
  if command -v snakemake >/dev/null; then
    local work=$scratch/workflow-run
    rm -rf "$work" && mkdir "$work"
    printf 'sample\tpath\ttype\nthree\t%s\tDNA\n' "$doc/examples/three-repeats.fa" >"$work/sheet.tsv"
    if (cd "$work" && snakemake -s "$prefix/share/mirel/workflow/Snakefile" --cores 1 --quiet \
      --config samples=sheet.tsv "mirel=$mirel") >"$scratch/workflow.log" 2>&1; then
      cmp -s "$work/results/three.tsv" <("$mirel" --all --format tsv "$doc/examples/three-repeats.fa") ||
        fail "the installed workflow's three.tsv is not mirel --all's"
    else
      fail "the installed workflow failed: $(tail -n 20 "$scratch/workflow.log")"
    fi
  else
    echo "snakemake is not installed: the installed workflow was not run"
  fi
}
