#!/usr/bin/env bash
# Compiles the app's Java sources (android/app/src/main/java/) against the compile-only stand-ins
# of the Android, SDL and Gradle classes they use (android/compile-stubs/), with every lint
# warning an error, at the Java level app/build.gradle asks for. Nothing is packed or kept.
#   bash scripts/check-java.sh [JAVAC]
set -euo pipefail
cd "$(dirname "$0")/.."
javac=${1:-javac}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mapfile -t app < <(find android/app/src/main/java -name '*.java' | sort)
mapfile -t stubs < <(find android/compile-stubs -name '*.java' | sort)
if [ ${#app[@]} -eq 0 ]; then
  echo "FAIL: no Java sources under android/app/src/main/java"
  exit 1
fi
# -Xlint:-options: the JDK's note that Java 8 is an old target is no fault of the sources.
# -Xlint:-deprecation: a deprecated Android call is listed (javac's note), not a failure.
"$javac" --release 8 -Xlint:all -Xlint:-options -Xlint:-deprecation -Werror -encoding UTF-8 -d "$out/stubs" "${stubs[@]}"
"$javac" --release 8 -Xlint:all -Xlint:-options -Xlint:-deprecation -Werror -encoding UTF-8 -cp "$out/stubs" -d "$out/app" "${app[@]}"
echo "Java sources compile: ${#app[@]} files"
