#!/usr/bin/env bash
# Writes the MIF/MID fixtures with GDAL's ogr2ogr (gdal-bin): points, lines with a two-part line, and
# polygons with a hole, in Lambert 93, with Windows-1252 attributes holding accents, quotes and "&".
# Run from anywhere: ./make_fixtures.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

write() { # name, GeoJSON features, coordinate system (Lambert 93 unless given)
  printf '{"type":"FeatureCollection","features":[%s]}' "$2" >"$work/$1.geojson"
  rm -f "$here/$1.mif" "$here/$1.mid"
  ogr2ogr -f "MapInfo File" -dsco FORMAT=MIF -lco ENCODING=CP1252 -a_srs "${3:-EPSG:2154}" \
    "$here/$1.mif" "$work/$1.geojson"
}

write points '
{"type":"Feature","properties":{"NOM":"Borne \"A\" & fils","NUM":1,"ALT":101.5},
 "geometry":{"type":"Point","coordinates":[652000.125,6862000.5]}},
{"type":"Feature","properties":{"NOM":"Église","NUM":2,"ALT":-3.25},
 "geometry":{"type":"Point","coordinates":[652010,6862020.75]}}'

write lines '
{"type":"Feature","properties":{"NOM":"Allée des Châtaigniers","NUM":7},
 "geometry":{"type":"LineString","coordinates":[[0,0],[10,0],[10,10]]}},
{"type":"Feature","properties":{"NOM":"Rue \"du Puits\"","NUM":8},
 "geometry":{"type":"MultiLineString","coordinates":[[[100,100],[110,100]],[[120,100],[130,105],[140,100]]]}}'

write polygons '
{"type":"Feature","properties":{"NOM":"Parc & Jardin","SURF":96.5},
 "geometry":{"type":"Polygon","coordinates":[[[0,0],[10,0],[10,10],[0,10],[0,0]],[[2,2],[2,4],[4,4],[4,2],[2,2]]]}}'

# A system the coordinate-system table does not list: UTM zone 31 north, a Transverse Mercator.
write utm '
{"type":"Feature","properties":{"NOM":"Pont","NUM":3},
 "geometry":{"type":"Point","coordinates":[448251.5,5411935.25]}}' EPSG:32631

# Lambert 93 with the optional Bounds part of the CoordSys clause.
printf '{"type":"FeatureCollection","features":[%s]}' '{"type":"Feature","properties":{"NOM":"Borne","NUM":4},
 "geometry":{"type":"Point","coordinates":[652000,6862000]}}' >"$work/bounds.geojson"
rm -f "$here/bounds.mif" "$here/bounds.mid"
ogr2ogr -f "MapInfo File" -dsco FORMAT=MIF -lco ENCODING=CP1252 -a_srs EPSG:2154 \
  -lco BOUNDS=75000,6000000,1275000,7200000 "$here/bounds.mif" "$work/bounds.geojson"

# The points with their lines ended by a carriage return alone.
for ext in mif mid; do tr '\n' '\r' <"$here/points.$ext" >"$here/cr_points.$ext"; done

# Written by hand: a rectangle and a rounded rectangle (its corner radius on its line) before a
# point, each taking its row.
printf '%s\n' 'Version 300' 'Charset "WindowsLatin1"' 'Delimiter ","' \
  'CoordSys NonEarth Units "m" Bounds (-100, -100) (100, 100)' 'Columns 1' '  NOM Char(10)' 'Data' '' \
  'Rect 0 0 10 10' '    Pen (1,2,0)' '    Brush (1,0,16777215)' \
  'Roundrect 20 0 30 10 2' '    Pen (1,2,0)' '    Brush (1,0,16777215)' \
  'Point 5 5' '    Symbol (35,0,12)' >"$here/rectangles.mif"
printf '"%s"\n' first second third >"$here/rectangles.mid"
