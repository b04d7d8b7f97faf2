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

# As GDAL writes by default: Charset "Neutral" over UTF-8 texts, a Decimal(15,4) column, and its own
# clause for Lambert II étendu (parameters written with other digits than the coordinate-system
# table's).
printf '%s\n' 'WKT,NOM,SURF' '"POINT (600000 2200000)","Élodie à Besançon",652000.1234' \
  '"POINT (600010 2200010)",deux,101.125' '"POINT (600020 2200020)",trois,12345678901.25' >"$work/gdal.csv"
printf '%s\n' 'WKT,String(40),Real(15.4)' >"$work/gdal.csvt"
rm -f "$here/gdal_default.mif" "$here/gdal_default.mid"
ogr2ogr -f "MapInfo File" -dsco FORMAT=MIF -a_srs EPSG:27572 "$here/gdal_default.mif" "$work/gdal.csv" \
  -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO

# Written by hand: a collection (a region, a line and two points, one row) before a point and a line.
printf '%s\n' 'Version 300' 'Charset "WindowsLatin1"' 'Delimiter ","' \
  'CoordSys NonEarth Units "m" Bounds (-1000, -1000) (1000, 1000)' 'Columns 1' '  NOM Char(20)' 'Data' '' \
  'Collection 3' '  Region 1' '    5' '0 0' '10 0' '10 10' '0 10' '0 0' '  Pline 2' '20 0' '30 10' \
  '  Multipoint 2' '40 0' '41 1' '    Pen (1,2,0)' '    Brush (1,0,16777215)' \
  'Point 50 50' '    Symbol (35,0,12)' 'Pline 2' '60 60' '70 70' '    Pen (1,2,0)' >"$here/collection.mif"
printf '"%s"\n' collection point ligne >"$here/collection.mid"

# Written by hand: a multipoint, an arc of a circle, an arc of an ellipse and an ellipse, then a point.
printf '%s\n' 'Version 300' 'Charset "WindowsLatin1"' 'Delimiter ","' \
  'CoordSys NonEarth Units "m" Bounds (-1000, -1000) (1000, 1000)' 'Columns 1' '  NOM Char(20)' 'Data' '' \
  'Multipoint 3' '1 1' '2 2' '3 3' '    Symbol (35,0,12)' 'Arc 0 0 20 20' '  0 90' '    Pen (1,2,0)' \
  'Arc 0 0 40 20' '  0 90' 'Ellipse 100 100 140 120' '    Pen (1,2,0)' '    Brush (1,0,16777215)' \
  'Point 5 5' >"$here/curves.mif"
printf '"%s"\n' multi arc arcell ellipse point >"$here/curves.mid"

# Written by hand: coordinates stored small, placed by the header's Transform.
printf '%s\n' 'Version 300' 'Charset "WindowsLatin1"' 'Delimiter ","' \
  'CoordSys Earth Projection 3, 33, "m", 3, 46.5, 44, 49, 700000, 6600000' \
  'Transform 10, 10, 652000, 6862000' 'Columns 1' '  NOM Char(20)' 'Data' '' \
  'Point 1 2' '    Symbol (35,0,12)' 'Pline 2' '0 0' '3 4' >"$here/transform.mif"
printf '"%s"\n' borne ligne >"$here/transform.mid"
