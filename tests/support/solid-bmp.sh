# Sourced by the shell checks: writes a 4 x 4 picture of one colour as a BMP
# file, with 24 bits a pixel unless told otherwise (anything else is refused).
#   solid_bmp FILE R G B [BITS]
solid_bmp() {
  local file=$1 r=$2 g=$3 b=$4 bits=${5:-24} escapes="" v
  # Each value as four little-endian bytes, written as printf escapes.
  for v in 102 0 54 40 4 4; do
    escapes+=$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) 0 0)
  done
  escapes+=$(printf '\\x01\\x00\\x%02x\\x00' "$bits")
  for v in 0 48 2835 2835 0 0; do
    escapes+=$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) 0 0)
  done
  for _ in $(seq 16); do escapes+=$(printf '\\x%02x\\x%02x\\x%02x' "$b" "$g" "$r"); done
  printf 'BM%b' "$escapes" >"$file"
}
