# Shared by the scripts beside it: packages, building and a throw-away database server.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages GROUP...: installs what is missing of those groups in packages.txt.
install_packages() {
  local wanted installed missing
  wanted=$(awk -v groups=" $* " '/^\[/ { on = index(groups, " " substr($0, 2, length($0) - 2) " "); next }
                                 on && /^[a-z0-9]/' "$root/scripts/packages.txt")
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
  mapfile -t missing < <(comm -23 <(sort -u <<<"$wanted") <(sort -u <<<"$installed"))
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing ${missing[*]}" >&2
  as_root apt-get update -qq >&2
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: with ORVAND_JOBS=N, ninja runs at most N compilers at once.
build() {
  local preset=$1
  shift
  [ -f "$root/build/$preset/build.ninja" ] || cmake -S "$root" --preset "$preset" >&2
  ninja -C "$root/build/$preset" ${ORVAND_JOBS:+-j "$ORVAND_JOBS"} "$@" >&2
}

# PostgreSQL refuses to run as root.
postgres_tool() {
  local tool
  tool=$(printf '%s\n' /usr/lib/postgresql/*/bin/"$1" | sort -V | tail -n 1)
  shift
  if [ "$(id -u)" = 0 ]; then (cd / && runuser -u postgres -- "$tool" "$@"); else "$tool" "$@"; fi
}

# Starts a server on a Unix socket in $ORVAND_TEST_PGHOST, and removes it when the script ends.
start_database() {
  ORVAND_TEST_PGHOST=$(mktemp -d /tmp/orvand-db-XXXXXX)
  export ORVAND_TEST_PGHOST
  trap stop_database EXIT
  [ "$(id -u)" != 0 ] || chown postgres "$ORVAND_TEST_PGHOST"
  postgres_tool initdb -D "$ORVAND_TEST_PGHOST/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 -N >/dev/null
  postgres_tool pg_ctl -D "$ORVAND_TEST_PGHOST/data" -l "$ORVAND_TEST_PGHOST/log" -w -s start \
    -o "-k $ORVAND_TEST_PGHOST -c listen_addresses= -c fsync=off -c max_connections=200"
}

stop_database() {
  postgres_tool pg_ctl -D "$ORVAND_TEST_PGHOST/data" -m immediate -s stop || true
  rm -rf "$ORVAND_TEST_PGHOST"
}

export LSAN_OPTIONS=suppressions=$root/tests/leaks.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1
