# Shared by scripts/run and scripts/test: installs the Debian packages the build, the
# program and the tests need (only those missing), and the pt_BR.UTF-8 locale.
# Sourced, not run.

# The last line is for the Debian package and its check: dpkg-shlibdeps (dpkg-dev, file) finds
# its library dependencies, the others validate its desktop entry, metadata and man page.
BRAX_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools
    libqt6sql6-sqlite libsqlite3-dev libgl-dev zlib1g-dev libssl-dev libmimalloc-dev sqlite3 fonts-liberation fontconfig
    locales xvfb xauth poppler-utils adwaita-icon-theme qt6-translations-l10n
    dpkg-dev file appstream desktop-file-utils man-db"

brax_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "É preciso ser root (ou ter sudo) para instalar: $*" >&2
        return 1
    fi
}

brax_install_packages() {
    missing=""
    for package in $BRAX_PACKAGES; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    if [ -n "$missing" ]; then
        echo "Instalando pacotes:$missing"
        brax_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        # shellcheck disable=SC2086
        brax_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
    fi
    if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
        echo "Gerando a localidade pt_BR.UTF-8"
        brax_as_root sed -i 's/^# *\(pt_BR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | brax_as_root tee -a /etc/locale.gen >/dev/null
        brax_as_root locale-gen >/dev/null
    fi
}

brax_build() {
    cmake -S "$BRAX_ROOT" -B "$BRAX_ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BRAX_ROOT/build" --parallel "$(nproc)"
}
