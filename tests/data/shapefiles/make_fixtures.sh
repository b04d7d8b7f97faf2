#!/usr/bin/env bash
# Writes the shapefile fixtures with GDAL's ogr2ogr from the CSV texts of WKT below, so the
# tests read files that a peer wrote. Attribute texts are stored in Windows-1252.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make() { # name, geometry type, csv rows (header included), encoding (CP1252 unless given), system
  printf '%s\n' "$3" > "$work/$1.csv"
  rm -f "$1".shp "$1".shx "$1".dbf "$1".cpg "$1".prj
  ogr2ogr -f "ESRI Shapefile" "$1.shp" "$work/$1.csv" -nln "$1" -nlt "$2" ${5:+-a_srs "$5"} \
    -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO -oo AUTODETECT_TYPE=YES \
    -lco ENCODING="${4:-CP1252}"
  # Windows-1252 is what the files hold without a code-page file.
  [ "${4:-CP1252}" = CP1252 ] && rm -f "$1".cpg
  return 0
}

make points POINT 'WKT,NOM,CODE,SURFACE
"POINT (10 20)","Église Saint-Étienne",12,45.5
"POINT (-3.25 7.125)","Dupont & Fils",7,0.25
"POINT (100 200)","Le ""Moulin""",0,12.125'

make lines LINESTRING 'WKT,NOM
"LINESTRING (0 0,10 0,10 10)",route
"LINESTRING (5 5,6 7)",chemin'

make multilines MULTILINESTRING 'WKT,NOM
"MULTILINESTRING ((0 0,1 1),(2 2,3 3,4 2))",deux'

make polygons POLYGON 'WKT,NOM
"POLYGON ((0 0,0 10,10 10,10 0,0 0),(2 2,4 2,4 4,2 4,2 2))",parcelle'

make pointsz POINT25D 'WKT,NOM
"POINT Z (1 2 3)",borne'

# A peer's default: UTF-8 texts, said by the ".cpg" file beside them.
make utf8 POINT 'WKT,NOM
"POINT (1 1)","Église Saint-Étienne ÿ €"' UTF-8

# Longitude and latitude, the system said by the ".prj" beside the file.
make lonlat POINT 'WKT,NOM
"POINT (2.3522 48.8566)",Paris
"POINT (-1.5536 47.2184)",Nantes' CP1252 EPSG:4326

# Universal Transverse Mercator zone 31 north, which the coordinate-system table does not list.
make utm31 POINT 'WKT,NOM
"POINT (448251.5 5411935.25)",Pont' CP1252 EPSG:32631

# A surveyor's points as peers write them: a real of the default width (N 24.15), a wide integer
# (N 18.0) and a date.
make releves POINT 'WKT,NOM,SURF,NUMERO,LEVE
"POINT (10 20)",Borne,100,12345678901234,2024-01-15
"POINT (30 40)",Regard,24.15,7,2024-02-29'

# Points with elevations, one record holding two of them.
make multipointz MULTIPOINT25D 'WKT,NOM
"MULTIPOINT Z ((1 2 3),(4 5 6))",paire
"MULTIPOINT Z ((7 8 9))",seul'

# Points with measures, one record holding two of them.
make multipointm MULTIPOINTM 'WKT,NOM
"MULTIPOINT M ((1 2 3),(4 5 6))",paire
"MULTIPOINT M ((7 8 9))",seul'

# Surfaces in three dimensions as a multipatch: two triangles of a TIN, then two faces of a box.
printf '%s\n' 'WKT,NOM' '"TIN Z (((0 0 1,10 0 2,0 10 3,0 0 1)),((10 0 2,10 10 4,0 10 3,10 0 2)))",tin' \
  '"POLYHEDRALSURFACE Z (((0 0 0,0 5 0,5 5 0,5 0 0,0 0 0)),((0 0 0,0 0 5,0 5 5,0 5 0,0 0 0)))",boite' \
  >"$work/multipatch.csv"
rm -f multipatch.shp multipatch.shx multipatch.dbf
ogr2ogr -f "ESRI Shapefile" multipatch.shp "$work/multipatch.csv" -lco SHPT=MULTIPATCH -lco ENCODING=CP1252 \
  -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO
rm -f multipatch.cpg

# Three points whose second record is marked deleted ("*" opening its row of the attribute file), as
# a program that deletes without packing leaves it.
make deleted POINT 'WKT,NOM
"POINT (1 1)",premier
"POINT (2 2)",efface
"POINT (3 3)",dernier'
header=$(od -An -tu2 -j8 -N2 deleted.dbf | tr -d ' ')
row=$(od -An -tu2 -j10 -N2 deleted.dbf | tr -d ' ')
printf '*' | dd of=deleted.dbf bs=1 seek=$((header + row)) conv=notrunc status=none

# The same multipatch with its first record's two parts made a triangle strip and a triangle fan (the
# part kinds follow the part starts: 100 bytes of header, 8 of record header, 4 + 32 + 4 + 4 + 2 * 4).
for ext in shp shx dbf; do cp multipatch.$ext patches.$ext; done
printf '\000\000\000\000\001\000\000\000' | dd of=patches.shp bs=1 seek=160 conv=notrunc status=none
