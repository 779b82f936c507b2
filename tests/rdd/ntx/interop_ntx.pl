#!/usr/bin/perl
# Lists the keys and record numbers of NTX orders with Perl's XBase index reader, in the
# order of its walk of the tree, as lines "tag|key|record" (the form interop.prg prints).
#   interop_ntx.pl TAG=FILE=TYPE...     TYPE C (character), D (date) or N (numeric)
use strict;
use warnings;
use XBase::Index;

binmode STDOUT;
for my $spec (@ARGV) {
    my ($tag, $file, $type) = split /=/, $spec;
    my $index = XBase::Index->new($file, 'type' => $type) or die XBase::Index->errstr;
    $index->prepare_select;
    while (my ($key, $record) = $index->fetch) {
        if ($type eq 'C') {
            $key =~ s/ +$//;
        } elsif ($type eq 'D') {
            $key = sprintf('%08d', $key);
        } else {
            $key = sprintf('%.2f', $key);
        }
        print "$tag|$key|$record\n";
    }
}
